#include "core/ScreenShape.h"

#include "core/Director.h"
#include "media/TextureCache.h"
#include "store/AssetVariants.h"

namespace engine {

bool ScreenShape::fit(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return false;
    Director* director = Director::getInstance();
    director->setFrameSize(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
    AssetVariants& variants = AssetVariants::instance();
    const Size design = director->getDesignResolution();
    // A window dragged wider sends many sizes; the indexes are read again only for a new choice.
    if (AssetVariants::foldersForScreen(pixelWidth, pixelHeight, design) == variants.folders()) return false;
    if (!variants.chooseForScreen(pixelWidth, pixelHeight, design)) return false;
    TextureCache::instance().removeAllTextures();
    return true;
}

}  // namespace engine
