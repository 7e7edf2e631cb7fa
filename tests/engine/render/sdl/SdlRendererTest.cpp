// The SDL renderer on a software surface: design-to-pixel mapping with y flipped, batching by
// texture, nested clips, and textures surviving a device reset.

#include <SDL.h>

#include <gtest/gtest.h>
#include <cstdio>

#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "engine/MediaTestSupport.h"
#include "media/Texture.h"
#include "media/TextureCache.h"
#include "platform/sdl/SdlRenderer.h"

using namespace engine;

namespace {

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 80, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr);
        renderer = std::make_unique<SdlRenderer>(sdl, 100, 80);
        renderer->beginFrame();
    }
    void TearDown() override {
        AutoreleasePool::instance().drain();  // the textures the test made, before their renderer goes
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    uint32_t pixel(int x, int y) {
        renderer->flush();
        return static_cast<uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xffffff;
    }
    static void quad(Vertex (&v)[4], const Rect& r, Color4B c = Color4B(255, 0, 0, 255)) {
        v[0] = {Vec2(r.minX(), r.minY()), c, Vec2(0, 1)};
        v[1] = {Vec2(r.maxX(), r.minY()), c, Vec2(1, 1)};
        v[2] = {Vec2(r.minX(), r.maxY()), c, Vec2(0, 0)};
        v[3] = {Vec2(r.maxX(), r.maxY()), c, Vec2(1, 0)};
    }
    RefPtr<Texture> solidTexture(uint32_t argb) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, argb);
        return RefPtr<Texture>(Texture::createWithSurface(s));
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(SdlRendererTest, DesignPointsMapToPixelsWithYUpAndTheScale) {
    renderer->setDesignScale(2.f);
    Vertex v[4];
    quad(v, Rect(0, 0, 10, 5));  // 20 x 10 pixels at the bottom-left
    renderer->drawQuad(nullptr, v);
    EXPECT_EQ(pixel(1, 78), 0xff0000u);
    EXPECT_EQ(pixel(18, 71), 0xff0000u);
    EXPECT_EQ(pixel(22, 78), 0u) << "right of the quad";
    EXPECT_EQ(pixel(1, 68), 0u) << "above the quad";
}

TEST_F(SdlRendererTest, ConsecutiveQuadsOfOneTextureShareOneCall) {
    RefPtr<Texture> a = solidTexture(0xff00ff00u), b = solidTexture(0xff0000ffu);
    Vertex v[4];
    quad(v, Rect(0, 0, 10, 10));
    for (int i = 0; i < 50; ++i) renderer->drawQuad(a.get(), v);
    renderer->flush();
    EXPECT_EQ(renderer->geometryCallsThisFrame(), 1);
    renderer->drawQuad(b.get(), v);
    renderer->drawQuad(a.get(), v);
    renderer->drawQuad(nullptr, v);
    renderer->flush();
    EXPECT_EQ(renderer->geometryCallsThisFrame(), 4) << "each change of texture starts a batch";
}

TEST_F(SdlRendererTest, ClipsNestAndAnEmptyClipDrawsNothing) {
    Vertex v[4];
    quad(v, Rect(0, 0, 100, 80));
    renderer->pushClip(Rect(10, 10, 50, 50));
    renderer->pushClip(Rect(40, 40, 50, 30));  // meets the first in (40..60, 40..60)
    renderer->drawQuad(nullptr, v);
    EXPECT_EQ(pixel(45, 80 - 45), 0xff0000u);
    EXPECT_EQ(pixel(65, 80 - 45), 0u) << "outside the outer clip";
    EXPECT_EQ(pixel(20, 80 - 20), 0u) << "outside the inner clip";
    renderer->popClip();
    renderer->pushClip(Rect(90, 0, 5, 5));  // disjoint from (10..60): nothing may be drawn
    renderer->drawQuad(nullptr, v);
    EXPECT_EQ(pixel(92, 78), 0u);
    EXPECT_EQ(pixel(20, 80 - 20), 0u);
    renderer->popClip();
    renderer->popClip();
    renderer->popClip();  // one too many is ignored
    renderer->drawQuad(nullptr, v);
    EXPECT_EQ(pixel(92, 78), 0xff0000u) << "no clip left";
}

TEST_F(SdlRendererTest, TexturesAreRemadeAfterADeviceReset) {
    RefPtr<Texture> green = solidTexture(0xff00ff00u);
    Vertex v[4];
    quad(v, Rect(0, 0, 10, 10), Color4B(255, 255, 255, 255));
    renderer->drawQuad(green.get(), v);
    EXPECT_EQ(pixel(2, 78), 0x00ff00u);
    renderer->deviceReset();
    renderer->beginFrame();
    renderer->drawQuad(green.get(), v);
    EXPECT_EQ(pixel(2, 78), 0x00ff00u);
    // A texture released while the renderer lives must leave nothing dangling behind.
    renderer->drawQuad(green.get(), v);
    green.reset();
    engine::AutoreleasePool::instance().drain();
    renderer->beginFrame();
    renderer->flush();
}

// Pictures from files are held once: their pixels go once the GPU copy exists and come back from
// the file when a reset loses it; rendered pictures (no file) keep theirs.
TEST_F(SdlRendererTest, APictureFromAFileIsHeldOnceAndReadBackAfterAReset) {
    flaktest::TempAssets assets;
    assets.writeSolidImage("ui/blue.png", 4, 4, 0xff0000ffu);
    Texture* blue = TextureCache::instance().addImage("ui/blue.png");
    ASSERT_NE(blue, nullptr);
    RefPtr<Texture> text = solidTexture(0xff00ff00u);
    Vertex v[4], w[4];
    quad(v, Rect(0, 0, 10, 10), Color4B(255, 255, 255, 255));
    quad(w, Rect(20, 0, 10, 10), Color4B(255, 255, 255, 255));
    renderer->drawQuad(blue, v);
    renderer->drawQuad(text.get(), w);
    EXPECT_EQ(pixel(2, 78), 0x0000ffu);
    EXPECT_FALSE(blue->hasPixels());
    EXPECT_TRUE(text->hasPixels()) << "no file to read it back from";

    const uint64_t decodes = Texture::decodeCount();
    renderer->deviceReset();
    renderer->beginFrame();
    renderer->drawQuad(blue, v);
    renderer->drawQuad(text.get(), w);
    EXPECT_EQ(pixel(2, 78), 0x0000ffu);
    EXPECT_EQ(pixel(22, 78), 0x00ff00u);
    EXPECT_EQ(Texture::decodeCount(), decodes + 1) << "read back once, and counted";
    EXPECT_FALSE(blue->hasPixels());

    // A file gone by then: the picture is not drawn, said once, and nothing breaks.
    std::remove((assets.dir() + "/ui/blue.png").c_str());
    renderer->deviceReset();
    renderer->beginFrame();
    testing::internal::CaptureStderr();
    renderer->drawQuad(blue, v);
    renderer->drawQuad(blue, v);
    EXPECT_EQ(pixel(2, 78), 0u);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("could not be read back"), std::string::npos) << said;
    EXPECT_EQ(said.find("could not be read back"), said.rfind("could not be read back")) << said;
}

TEST_F(SdlRendererTest, VertexColourTintsAndFades) {
    RefPtr<Texture> white = solidTexture(0xffffffffu);
    Vertex v[4];
    quad(v, Rect(0, 0, 10, 10), Color4B(255, 0, 0, 128));
    renderer->drawQuad(white.get(), v);
    const uint32_t p = pixel(2, 78);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xff), 128, 2);
    EXPECT_EQ(p & 0xffff, 0u);
}

TEST_F(SdlRendererTest, SlicesThatMeetOffThePixelGridLeaveNoGapInSoftware) {
    // A nine-slice bar at a phone's fitted scale: its slice edges fall between pixels.
    RefPtr<Texture> white = solidTexture(0xffffffffu);
    renderer->setDesignScale(1.125f);
    const float xs[4] = {0.f, 36.f, 72.f, 84.f}, ys[4] = {10.f, 10.f + 20.f / 3, 10.f + 40.f / 3, 30.f};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Vertex v[4];
            quad(v, Rect(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]));
            const float u0 = col / 3.f, u1 = (col + 1) / 3.f, v0 = row / 3.f, v1 = (row + 1) / 3.f;
            v[0].texCoord = Vec2(u0, v1);
            v[1].texCoord = Vec2(u1, v1);
            v[2].texCoord = Vec2(u0, v0);
            v[3].texCoord = Vec2(u1, v0);
            renderer->drawQuad(white.get(), v);
        }
    }
    const int top = 80 - 33, bottom = 80 - 13;  // rows well inside the bar
    for (int y = top; y <= bottom; ++y) {
        for (int x = 2; x < 93; ++x)
            ASSERT_EQ(pixel(x, y), 0xff0000u) << "uncovered pixel at " << x << "," << y;
    }
}

}  // namespace

namespace {

// A large picture goes up a band of rows at a time across calls; drawn before it is all up, the
// draw completes it, so either way the screen shows the whole picture, not a part.
TEST_F(SdlRendererTest, ALargePictureUploadsInBandsAndIsWholeWhenDrawn) {
    auto striped = [] {
        // Top half green, bottom half blue: a missing band shows as black.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 600, 600, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect top{0, 0, 600, 300}, bottom{0, 300, 600, 300};
        SDL_FillRect(s, &top, 0xff00ff00u);
        SDL_FillRect(s, &bottom, 0xff0000ffu);
        return RefPtr<Texture>(Texture::createWithSurface(s));
    };
    Vertex v[4];
    quad(v, Rect(0, 0, 100, 80), Color4B(255, 255, 255, 255));

    RefPtr<Texture> stepped = striped();
    int calls = 1;
    while (!renderer->prepareWithin(stepped.get(), 0)) ++calls;
    EXPECT_GT(calls, 2) << "one band a call when there is no time to spare";
    renderer->drawQuad(stepped.get(), v);
    EXPECT_EQ(pixel(50, 5), 0x00ff00u);
    EXPECT_EQ(pixel(50, 75), 0x0000ffu);

    RefPtr<Texture> cut = striped();
    EXPECT_FALSE(renderer->prepareWithin(cut.get(), 0));
    renderer->drawQuad(cut.get(), v);
    EXPECT_EQ(pixel(50, 5), 0x00ff00u);
    EXPECT_EQ(pixel(50, 75), 0x0000ffu) << "the draw uploaded the rest";
    EXPECT_TRUE(renderer->prepareWithin(cut.get(), 0));
}

}  // namespace
