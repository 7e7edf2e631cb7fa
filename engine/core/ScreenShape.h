#pragma once
// Fits the game to a window of a given pixel size: the director's logical window (the fitting
// rule) and the pictures drawn for that shape and density (AssetVariants). The application
// calls it at start-up and on every change of the window's size or pixel density; tests call it
// to put the game in a shape the way the application does.
//
// A change of size cancels the touches held (they point elsewhere in the new window).
// The running scene is laid out again at the start of the next frame (Director::runFrame).
// When the chosen pictures change, the cached ones follow (TextureCache::followVariants): the
// pictures on screen take their denser or plainer twins in place as they are decoded ahead, and
// those drawn for a shape are built anew by the re-layout.

namespace engine {

class ScreenShape {
public:
    // True when another set of pictures was chosen.
    static bool fit(int pixelWidth, int pixelHeight);
};

}  // namespace engine
