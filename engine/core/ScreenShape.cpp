#include "core/ScreenShape.h"

#include "core/Director.h"
#include "core/TouchDispatcher.h"
#include "media/TextureCache.h"
#include "store/AssetVariants.h"

namespace engine {

bool ScreenShape::fit(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return false;
    Director* director = Director::getInstance();
    const Size before = director->getFrameSize();
    director->setFrameSize(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
    // A finger held through a turn of the phone or a resize points somewhere else now: what it
    // was doing is cancelled, as when the app is sent away.
    if (!(director->getFrameSize() == before)) director->getTouchDispatcher()->cancelAllTouches();
    AssetVariants& variants = AssetVariants::instance();
    const Size design = director->getDesignResolution();
    // A window dragged wider sends many sizes; the indexes are read again only for a new choice.
    if (AssetVariants::foldersForScreen(pixelWidth, pixelHeight, design) == variants.folders()) return false;
    if (!variants.chooseForScreen(pixelWidth, pixelHeight, design)) return false;
    TextureCache::instance().followVariants();
    return true;
}

}  // namespace engine
