/*
 * Picks the concrete platform from one flag; the caller owns the result and must still call
 * init().
 */
#include "platform/Platform.h"

#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"

namespace engine {

std::unique_ptr<Platform> Platform::create(bool headless) {
    if (headless) return std::make_unique<HeadlessPlatform>();
    return std::make_unique<SdlPlatform>();
}

}  // namespace engine
