#include "core/ScreenShape.h"

#include "core/Director.h"
#include "core/TouchDispatcher.h"
#include "media/TextureCache.h"
#include "store/AssetVariants.h"

namespace engine {

namespace {
ScreenShape::PictureGate s_gate;
}  // namespace

void ScreenShape::setPictureGate(PictureGate gate) {
    s_gate = std::move(gate);
}

bool ScreenShape::refit() {
    const Size frame = Director::getInstance()->getFrameSize();
    return choosePictures(static_cast<int>(frame.width), static_cast<int>(frame.height));
}

bool ScreenShape::fit(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return false;
    Director* director = Director::getInstance();
    const Size before = director->getFrameSize();
    director->setFrameSize(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
    // A finger held through a turn of the phone or a resize points somewhere else now: what it
    // was doing is cancelled, as when the app is sent away.
    if (!(director->getFrameSize() == before)) director->getTouchDispatcher()->cancelAllTouches();
    return choosePictures(pixelWidth, pixelHeight);
}

bool ScreenShape::choosePictures(int pixelWidth, int pixelHeight) {
    AssetVariants& variants = AssetVariants::instance();
    const std::vector<std::string> folders = AssetVariants::foldersForScreen(
        pixelWidth, pixelHeight, Director::getInstance()->getDesignResolution());
    // A window dragged wider sends many sizes; the indexes are read again only for a new choice.
    if (folders == variants.folders()) return false;
    if (s_gate && !s_gate(folders)) return false;
    if (!variants.useFolders(folders)) return false;
    TextureCache::instance().followVariants();
    // The screen builds its shape's pictures anew, and its text for the new density, even when
    // the logical window stays the same (a window moved to a denser screen).
    Director::getInstance()->requestRelayout();
    return true;
}

}  // namespace engine
