// Sprite drawing through the node tree against the same quads sent straight to
// SDL_RenderGeometry, on the same software renderer in the same run. Goal: engine / raw <= 1.15.
// Both compute every transform each frame; the raw loop is what a hand-written game would do.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "core/Node.h"
#include "media/Texture.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "scene/Sprite.h"

namespace {

// Position is in the 960x640 design space with y pointing up, rotation is in degrees, clockwise on
// screen.
struct Placement {
    float x, y, rotation, scale;
    uint8_t r, g, b, a;
};

// The fixed seed gives both benchmarks the same sprites, so their times can be compared. Scale
// runs from 0.5 to 1.49 and alpha from 128 to 255, so most sprites need blending.
std::vector<Placement> placements(int count) {
    std::vector<Placement> out;
    uint32_t seed = 12345;
    // Unsigned overflow wraps modulo 2^32. The shift drops the low eight bits, which repeat with
    // short periods in such a generator.
    auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    for (int i = 0; i < count; ++i)
        out.push_back({float(next() % 960), float(next() % 640), float(next() % 360),
                       0.5f + (next() % 100) / 100.f, uint8_t(next()), uint8_t(next()), uint8_t(next()),
                       uint8_t(128 + next() % 128)});
    return out;
}

engine::Texture* makeTexture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    // The pitch is in bytes, so a quarter of it steps one row of 32-bit pixels. The squares are 8
    // pixels wide: (0,0) gives 0 and is blue, (8,0) gives 1 and is white.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            px[y * (s->pitch / 4) + x] = ((x / 8 + y / 8) % 2) ? 0xffffffffu : 0xff8080ffu;
    return engine::Texture::createWithSurface(s);
}

// On false the run is already marked as skipped, and the caller must return before it touches the
// renderer.
bool initPlatform(engine::HeadlessPlatform& platform, benchmark::State& state) {
    engine::PlatformConfig config;
    if (platform.init(config)) return true;
    state.SkipWithError("no software renderer");
    return false;
}

void BM_DrawEngine(benchmark::State& state) {
    engine::HeadlessPlatform platform;
    if (!initPlatform(platform, state)) return;
    // Declared after the platform, so the texture and the tree are released before it is
    // destroyed.
    engine::RefPtr<engine::Texture> texture(makeTexture());
    engine::RefPtr<engine::Node> root(engine::Node::create());
    for (const Placement& p : placements(static_cast<int>(state.range(0)))) {
        engine::Sprite* s = engine::Sprite::createWithTexture(texture.get());
        s->setPosition(p.x, p.y);
        s->setRotation(p.rotation);
        s->setScale(p.scale);
        s->setColor(engine::Color3B(p.r, p.g, p.b));
        s->setOpacity(p.a);
        root->addChild(s);
    }
    engine::AutoreleasePool::instance().drain();
    auto& renderer = platform.sdlRenderer();
    for (auto _ : state) {
        renderer.beginFrame();
        root->visit(renderer, engine::AffineTransform::identity());
        renderer.flush();
        // SDL may queue draw commands; flushing inside the loop charges their rasterizing to this
        // frame, as the raw loop does.
        SDL_RenderFlush(renderer.sdlRenderer());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DrawRaw(benchmark::State& state) {
    engine::HeadlessPlatform platform;
    if (!initPlatform(platform, state)) return;
    SDL_Renderer* sdl = platform.sdlRenderer().sdlRenderer();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            px[y * (s->pitch / 4) + x] = ((x / 8 + y / 8) % 2) ? 0xffffffffu : 0xff8080ffu;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, s);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_FreeSurface(s);

    const std::vector<Placement> sprites = placements(static_cast<int>(state.range(0)));
    // Four vertices per sprite, rewritten each frame without allocating. The indices never change,
    // so they are built once: sprite 1 gets 4,5,6 and 6,5,7, two triangles sharing a diagonal.
    std::vector<SDL_Vertex> vertices(sprites.size() * 4);
    std::vector<int> indices;
    for (int q = 0; q < int(sprites.size()); ++q)
        for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(q * 4 + k);
    // Half the 32-pixel texture each way, so sprites turn and scale about their centre. The
    // corners start at the bottom left with y up, hence v = 1 there.
    const float corners[4][2] = {{-16, -16}, {16, -16}, {-16, 16}, {16, 16}};
    const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            const Placement& p = sprites[i];
            // Negated because positive angles turn clockwise: at 90 degrees and scale 1, c is 0
            // and sn is -1, so corner (16,16) moves to (16,-16).
            const float rad = -p.rotation * 0.017453292f;
            const float c = std::cos(rad) * p.scale, sn = std::sin(rad) * p.scale;
            for (int k = 0; k < 4; ++k) {
                SDL_Vertex& v = vertices[i * 4 + k];
                const float x = corners[k][0], y = corners[k][1];
                v.position.x = p.x + c * x - sn * y;
                // SDL's y grows downwards, so a point at height 616 lands 24 pixels from the top.
                v.position.y = 640.f - (p.y + sn * x + c * y);
                v.color = SDL_Color{p.r, p.g, p.b, p.a};
                v.tex_coord.x = uv[k][0];
                v.tex_coord.y = uv[k][1];
            }
        }
        SDL_RenderGeometry(sdl, texture, vertices.data(), int(vertices.size()), indices.data(),
                           int(indices.size()));
        SDL_RenderFlush(sdl);
    }
    SDL_DestroyTexture(texture);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// Both take the same count and unit, so dividing the two times gives the ratio directly.
BENCHMARK(BM_DrawEngine)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawRaw)->Arg(2000)->Unit(benchmark::kMillisecond);
