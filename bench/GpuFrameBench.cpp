// The whole frame on the GPU path (SDL_VIDEODRIVER=offscreen gives a GPU renderer without a
// display): the peak battle's step, its drawing and the present, at 960x640 and 2340x1080,
// beside a bare SDL loop that clears, draws the same number of full-screen textured layers as
// the peak shows (the three background bands and the rampage dimmer) and presents. Skipped
// where no GPU window can be made.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "PeakBattle.h"
#include "media/Texture.h"
#include "media/TextureCache.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlRenderer.h"
#include "store/AssetVariants.h"

namespace {

constexpr int kFullScreenLayers = 4;

std::unique_ptr<engine::Platform> gpuWindow(benchmark::State& state, int width, int height) {
    std::unique_ptr<engine::Platform> platform = engine::Platform::create(false);
    engine::PlatformConfig config;
    config.pixelWidth = width;
    config.pixelHeight = height;
    if (!platform->init(config)) {
        state.SkipWithError("no GPU window (run with SDL_VIDEODRIVER=offscreen)");
        return nullptr;
    }
    return platform;
}

void BM_PeakFrameGpu(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    std::unique_ptr<engine::Platform> platform = gpuWindow(state, width, height);
    if (!platform) return;
    // The pictures drawn for this screen's shape and density, as at start-up.
    engine::FileUtils::instance().setAssetRoot(FLAK_ASSETS_OUT);
    engine::AssetVariants::instance().chooseForScreen(platform->pixelWidth(), platform->pixelHeight(),
                                                      engine::Size(960, 640));
    engine::TextureCache::instance().removeAllTextures();
    peakbench::PeakBattle peak;
    if (!peak.start(1, false, engine::Size(float(platform->pixelWidth()), float(platform->pixelHeight())))) {
        state.SkipWithError("the peak battle did not start");
    } else {
        platform->setDesignScale(engine::Director::getInstance()->getScaleFactor());
        const uint64_t decodes = engine::Texture::decodeCount();
        auto* sdlRenderer = dynamic_cast<engine::SdlRenderer*>(&platform->renderer());
        double batches = 0;
        for (auto _ : state) {
            platform->beginFrame();
            peak.frame(&platform->renderer());
            if (sdlRenderer) batches += sdlRenderer->geometryCallsThisFrame();
            platform->presentFrame();
        }
        state.counters["draw_calls"] = state.iterations() ? batches / double(state.iterations()) : 0.0;
        // Pictures read back from their files while the frames ran (none when held once works).
        state.counters["decodes"] = static_cast<double>(engine::Texture::decodeCount() - decodes);
        peak.report(state);
    }
    peakbench::PeakBattle::finish();
    engine::TextureCache::instance().removeAllTextures();
    platform->shutdown();
}

void BM_BareSdlLayersGpu(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    std::unique_ptr<engine::Platform> platform = gpuWindow(state, width, height);
    if (!platform) return;
    auto* sdlRenderer = dynamic_cast<engine::SdlRenderer*>(&platform->renderer());
    if (!sdlRenderer) {
        state.SkipWithError("not an SDL renderer");
        return;
    }
    SDL_Renderer* sdl = sdlRenderer->sdlRenderer();
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(picture, nullptr, 0x80406080u);
    SDL_Texture* layer = SDL_CreateTextureFromSurface(sdl, picture);
    SDL_FreeSurface(picture);
    SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (int i = 0; i < kFullScreenLayers; ++i) SDL_RenderCopy(sdl, layer, nullptr, nullptr);
        SDL_RenderPresent(sdl);
    }
    state.counters["layers"] = kFullScreenLayers;
    state.counters["frame_budget_us"] = peakbench::kFrameBudgetUs;
    SDL_DestroyTexture(layer);
    platform->shutdown();
}

}  // namespace

BENCHMARK(BM_PeakFrameGpu)->Args({960, 640})->Args({2340, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSdlLayersGpu)->Args({960, 640})->Args({2340, 1080})->Unit(benchmark::kMicrosecond);
