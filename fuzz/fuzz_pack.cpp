// Animation-pack bytes -> pack loader, then the sprites and actions made from what it read,
// then freeing the pack. The loader only reads files, so each input is written to the scratch
// asset root first.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzAssetDir.h"
#include "actions/AnimationPackLoader.h"
#include "base/AutoreleasePool.h"
#include "scene/Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string packFile = fuzzAssetRoot() + "/fuzz/input.xml";
    if (std::FILE* f = std::fopen(packFile.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    engine::AnimationPackLoader& loader = engine::AnimationPackLoader::instance();
    if (loader.loadPack("fuzz/input.xml")) {
        // The seeds name their animation "anim"; whatever the input declared, asking must be safe.
        for (const char* name : {"anim", "", "a.png"}) {
            loader.createOneShotAction(name);
            loader.createAnimationSprite(name);
            // Off stage the action manager holds a running sprite, as the game's removal with
            // cleanup would end; do the same so every run frees what it made.
            if (engine::Sprite* looping = loader.createLoopingSprite(name)) looping->cleanup();
        }
    }
    loader.freePack("fuzz/input.xml");
    engine::AutoreleasePool::instance().drain();
    return 0;
}
