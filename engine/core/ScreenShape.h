#pragma once
// Fits the game to a window of a given pixel size: the director's logical window (the fitting
// rule) and the pictures drawn for that shape and density (AssetVariants). The application
// calls it at start-up and on every change of the window's size or pixel density; tests call it
// to put the game in a shape the way the application does.
//
// A change of size cancels the touches held (they point elsewhere in the new window).
// The running scene is laid out again at the start of the next frame (Director::runFrame), also
// after a new choice of pictures for the same logical window (a denser screen).
// When the chosen pictures change, the cached ones follow (TextureCache::followVariants): the
// pictures on screen take their denser or plainer twins in place as they are decoded ahead, and
// those drawn for a shape are built anew by the re-layout.

//
// Where the files of a choice may not be at hand yet (the page downloads the pictures for its
// screen only), a gate says whether they are; while it says no, the pictures chosen before stay
// in use, and once they have come, refit() makes the choice and lays the screen out again.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class ScreenShape {
public:
    // True when another set of pictures was chosen.
    static bool fit(int pixelWidth, int pixelHeight);
    // Asked before a new choice of picture folders is made; false keeps the old one for now.
    using PictureGate = std::function<bool(const std::vector<std::string>& folders)>;
    static void setPictureGate(PictureGate gate);
    // The files the gate waited for are there: the choice for the current window is made.
    static bool refit();

private:
    static bool choosePictures(int pixelWidth, int pixelHeight);
};

}  // namespace engine
