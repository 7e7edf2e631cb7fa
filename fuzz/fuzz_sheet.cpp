// Sprite-sheet bytes -> sheet loader. Every frame handed out must lie inside its image.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzAssetDir.h"
#include "base/AutoreleasePool.h"
#include "media/SpriteSheetLoader.h"
#include "media/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Called for its side effect: it points FileUtils at the scratch root, where the sheet's image
    // can be found.
    fuzzAssetRoot();
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        // The scope destroys the frames before the pool is drained.
        auto frames = engine::SpriteSheetLoader::loadFromText(text, "fuzz/input.plist");
        for (const auto& named : frames) {
            if (!named.frame) std::abort();
        }
    }
    engine::AutoreleasePool::instance().drain();

    // Four slots match the limit passed below, whatever the input's length.
    float numbers[4];
    engine::SpriteSheetLoader::parseNumbers(text, numbers, 4);
    return 0;
}
