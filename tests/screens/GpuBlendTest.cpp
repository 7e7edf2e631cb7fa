// The GPU renderer blends every kind of quad the way the software renderer does: solid colour
// layers (upright and turned), translucent, tinted and faded images, and a colour layer right
// after an image batch. Each case is drawn over a white ground and its middle pixel read back.

#include <gtest/gtest.h>

#include <string>

#include "Canvas.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "media/Texture.h"

using namespace engine;

namespace {

constexpr int kSize = 64;

// One quad drawn over the white ground and the colour it must leave there. The expected value is
// plain source-over blending: black at alpha 125 leaves 255 - 125 = 130 of the white, which is
// 0x82 in each channel.
struct BlendCase {
    const char* what;
    bool textured;
    uint32_t texel;  // ARGB of the image, when textured
    Color4B colour;  // vertex colour
    float turn;      // degrees; a turned quad goes through the triangle path, not the rect one
    // RGB without alpha, since drawCase() masks the top byte off.
    uint32_t expected;
};

void quad(Vertex (&v)[4], float turnDegrees, Color4B colour) {
    // A 32-point square about the middle of the canvas.
    const float c = kSize / 2.f, h = 16.f, a = turnDegrees * 0.0174533f;
    // Corner order is lower left, lower right, upper left, upper right, the same as the ground in
    // drawCase().
    const Vec2 corners[4] = {{-h, -h}, {h, -h}, {-h, h}, {h, h}};
    // The texture's v runs against y, so the lower edge gets v = 1.
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        // Turns the corner clockwise about the middle, with y pointing up: at 30 degrees (16, 16)
        // becomes about (21.9, 5.9). The middle itself does not move, so the pixel read back is
        // covered at any angle.
        const float x = corners[i].x * std::cos(a) + corners[i].y * std::sin(a);
        const float y = -corners[i].x * std::sin(a) + corners[i].y * std::cos(a);
        v[i] = {Vec2(c + x, c + y), colour, uv[i]};
    }
}

// One colour throughout, so filtering and the exact sampling position cannot change the result.
RefPtr<Texture> solidTexture(uint32_t argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    return RefPtr<Texture>(Texture::createWithSurface(s));
}

// Draws the ground, then the case's quad, and returns the middle pixel. The ground is white with
// or without a texture, so afterImage leaves the expected colour alone and changes just what the
// renderer drew immediately before the quad.
uint32_t drawCase(screentest::Canvas& canvas, const BlendCase& c, bool afterImage) {
    RefPtr<Texture> white = solidTexture(0xffffffffu);
    RefPtr<Texture> image = solidTexture(c.texel);
    Renderer& r = canvas.renderer();
    canvas.renderer().beginFrame();
    Vertex ground[4];
    const Color4B opaque(255, 255, 255, 255);
    ground[0] = {Vec2(0, 0), opaque, Vec2(0, 1)};
    ground[1] = {Vec2(kSize, 0), opaque, Vec2(1, 1)};
    ground[2] = {Vec2(0, kSize), opaque, Vec2(0, 0)};
    ground[3] = {Vec2(kSize, kSize), opaque, Vec2(1, 0)};
    r.drawQuad(afterImage ? white.get() : nullptr, ground);
    Vertex v[4];
    quad(v, c.turn, c.colour);
    r.drawQuad(c.textured ? image.get() : nullptr, v);
    screentest::SurfacePtr picture = canvas.readPixels();
    // No director frame runs in this test, so the pool is drained by hand once the pixels are out.
    AutoreleasePool::instance().drain();
    // Black is far outside the tolerance of all the expected colours, so a failed read shows up as
    // a failed case.
    if (!picture) return 0;
    return static_cast<uint32_t*>(picture->pixels)[(kSize / 2) * (picture->pitch / 4) + kSize / 2] &
           0xffffffu;
}

// Takes the largest channel difference, not the sum: 0x7f7f7f against 0x828282 gives 3, which
// still passes below.
int worstChannel(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift : {0, 8, 16})
        worst = std::max(worst, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return worst;
}

class GpuRenderer : public ::testing::TestWithParam<const char*> {};

TEST_P(GpuRenderer, BlendsEveryKindOfQuadLikeTheSoftwareRenderer) {
    std::string why;
    std::unique_ptr<screentest::Canvas> gpu = screentest::Canvas::gpu(kSize, kSize, GetParam(), why);
    ASSERT_NE(gpu, nullptr) << "no GPU renderer through SDL's offscreen video driver (Mesa EGL, "
                               "installed by scripts/install-deps): "
                            << why;
    std::unique_ptr<screentest::Canvas> software = screentest::Canvas::software(kSize, kSize);
    ASSERT_NE(software, nullptr);

    // Image cases multiply texel and vertex colour before blending. Black at alpha 128 leaves 255
    // - 128 = 127, or 0x7f, whether the 128 comes from the texel or from the vertex; white times
    // red stays red.
    const BlendCase cases[] = {
        {"half-dark colour layer", false, 0, Color4B(0, 0, 0, 125), 0, 0x828282},
        {"half-dark colour layer, turned", false, 0, Color4B(0, 0, 0, 125), 30, 0x828282},
        {"opaque colour layer", false, 0, Color4B(0, 0, 255, 255), 0, 0x0000ff},
        {"translucent image", true, 0x80000000u, Color4B(255, 255, 255, 255), 0, 0x7f7f7f},
        {"tinted image", true, 0xffffffffu, Color4B(255, 0, 0, 255), 0, 0xff0000},
        {"faded image", true, 0xff000000u, Color4B(255, 255, 255, 128), 0, 0x7f7f7f},
        {"faded image, turned", true, 0xff000000u, Color4B(255, 255, 255, 128), 45, 0x7f7f7f},
    };
    for (bool afterImage : {false, true}) {
        for (const BlendCase& c : cases) {
            const std::string what = std::string(c.what) + (afterImage ? " over an image" : " over a colour");
            const uint32_t want = c.expected, soft = drawCase(*software, c, afterImage),
                           got = drawCase(*gpu, c, afterImage);
            // The software result is held to the expected value too, so a failure tells which of
            // the two renderers is off.
            EXPECT_LE(worstChannel(soft, want), 3) << what << ": software drew " << std::hex << soft;
            EXPECT_LE(worstChannel(got, want), 3)
                << what << ": " << gpu->name() << " drew " << std::hex << got << ", want " << want;
        }
    }
}

// The suite runs once for each driver name, and a driver that cannot be opened fails its run
// instead of skipping it.
INSTANTIATE_TEST_SUITE_P(OnLinux, GpuRenderer, ::testing::Values("opengl", "opengles2"));

}  // namespace
