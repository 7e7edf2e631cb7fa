// Draws a small scene headless and compares it with the committed picture. Set
// FLAK_UPDATE_GOLDEN=1 to rewrite the picture after an intended change (and look at it).

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/Director.h"
#include "core/Scene.h"
#include "engine/MediaTestSupport.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "scene/Label.h"
#include "scene/LabelAtlas.h"
#include "scene/LayerColor.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"

using namespace engine;

namespace {

// Builds one scene from generated images, draws it through the headless platform and compares the
// saved picture with the committed one pixel by pixel. The fixture fixes the Director's design and
// frame sizes, the test draws and saves a shot, and both pictures are then loaded into the same
// pixel format for counting. With the update variable set to 1 the shot is written over this path
// instead and nothing is compared. The Director is shared by the whole process, so its sizes are
// put back after the test.
const std::string kGolden = std::string(FLAK_TEST_DATA_DIR) + "/golden_demo_scene.png";

uint32_t channel(uint32_t p, int shift) {
    return (p >> shift) & 0xff;
}

// Pixels whose channels differ by more than `tolerance`.
int countDifferences(SDL_Surface* a, SDL_Surface* b, int tolerance) {
    int differing = 0;
    for (int y = 0; y < a->h; ++y) {
        // Rows are found through the pitch, which counts bytes and may be larger than four times
        // the width.
        const auto* ra =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + y * a->pitch);
        const auto* rb =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + y * b->pitch);
        // Shifts 0, 8 and 16 are blue, green and red; alpha is not compared.
        for (int x = 0; x < a->w; ++x)
            for (int shift : {0, 8, 16})
                if (std::abs(int(channel(ra[x], shift)) - int(channel(rb[x], shift))) > tolerance) {
                    ++differing;
                    // Leaves the channel loop, so a pixel that differs in all three channels still
                    // counts once.
                    break;
                }
    }
    return differing;
}

// Converts to ARGB8888 whatever format the file decodes to, because countDifferences reads 32-bit
// pixels with fixed shifts. Returns null when loading or converting fails; otherwise the caller
// frees the surface.
SDL_Surface* loadArgb(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return argb;
}

class GoldenScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        Director::getInstance()->setDesignResolution(240, 160);
        // Twice the design size, so the scene is drawn at two pixels a point. The platform's pixel
        // size in the test must stay equal to this.
        Director::getInstance()->setFrameSize(480, 320);
    }
    void TearDown() override {
        Director::getInstance()->reset();
        Director::getInstance()->setDesignResolution(960, 640);
        Director::getInstance()->setFrameSize(960, 640);
    }
    flaktest::TempAssets assets;
};

TEST_F(GoldenScreenshotTest, DemoSceneMatchesTheCommittedPicture) {
    // A ring so rotation shows, a checker so texture orientation shows, a digit strip.
    assets.writeImage("ring.png", 32, 32, [](int x, int y) {
        const int dx = x - 16, dy = y - 16, d = dx * dx + dy * dy;
        // Transparent beyond radius 15 (15 * 15 = 225).
        if (d > 225) return 0u;
        return y < 8 ? 0xffff4040u : (d > 100 ? 0xffffffffu : 0xff2060ffu);
    });
    assets.writeImage("checker.png", 16, 16,
                      [](int x, int y) { return ((x / 4 + y / 4) % 2) ? 0xffffffffu : 0xff303030u; });
    assets.writeImage("digits.png", 40, 8,
                      [](int x, int) { return (x % 4 == 0) ? 0xff000000u : 0xffffff00u; });
    assets.writeImage("frame.png", 12, 12, [](int x, int y) {
        return (x < 3 || y < 3 || x > 8 || y > 8) ? 0xff00c000u : 0x80004000u;
    });

    HeadlessPlatform platform;
    PlatformConfig config;
    config.pixelWidth = 480;
    config.pixelHeight = 320;
    ASSERT_TRUE(platform.init(config));
    // Uses the Director's own factor, so the renderer and the scene agree on pixels per point.
    platform.setDesignScale(Director::getInstance()->getScaleFactor());

    Scene* scene = Scene::create();
    LayerColor* sky = LayerColor::create(Color4B(40, 60, 110, 255));
    scene->addChild(sky);
    LayerColor* shade = LayerColor::create(Color4B(0, 0, 0, 125), 120, 40);
    shade->setPosition(60, 10);
    scene->addChild(shade, 1);

    // Each ring adds one effect over plain drawing: turned 0, 30 and 60 degrees, scaled 1, 1.25
    // and 1.5, the second tinted and the third half transparent.
    for (int i = 0; i < 3; ++i) {
        Sprite* ring = Sprite::create("ring.png");
        ASSERT_NE(ring, nullptr);
        ring->setPosition(40 + 60 * i, 110);
        ring->setRotation(30.f * i);
        ring->setScale(1.f + 0.25f * i);
        if (i == 1) ring->setColor(Color3B(255, 200, 0));
        if (i == 2) ring->setOpacity(128);
        scene->addChild(ring, 2);
    }
    Sprite* checker = Sprite::create("checker.png", Rect(0, 0, 12, 16));
    checker->setPosition(220, 130);
    checker->setFlipX(true);
    scene->addChild(checker, 2);

    // The insets match the 3-pixel border of frame.png: 3 + 6 + 3 = 12.
    Scale9Sprite* panel = Scale9Sprite::createWithCapInsets("frame.png", Rect(3, 3, 6, 6));
    panel->setContentSize(Size(70, 30));
    panel->setPosition(200, 40);
    scene->addChild(panel, 2);

    LabelAtlas* digits = LabelAtlas::create("3917", "digits.png", 4, 8, '0');
    digits->setPosition(190, 70);
    digits->setScale(2.f);
    scene->addChild(digits, 2);

    Label* caption = Label::create("难度：5 Flak", "Helvetica", 19.8f);
    caption->setAnchorPoint(Vec2(0, 0.5f));
    // Halfway up the shade, which spans 10 to 50, and 6 points in from its left edge.
    caption->setPosition(66, 30);
    scene->addChild(caption, 3);

    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->runFrame(nullptr);
    platform.beginFrame();
    Director::getInstance()->drawScene(platform.renderer());
    const std::string shot = assets.dir() + "/shot.png";
    ASSERT_TRUE(platform.saveScreenshot(shot));

    if (const char* update = std::getenv("FLAK_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        ASSERT_TRUE(platform.saveScreenshot(kGolden));
        // Skips rather than passes, since nothing was compared in this run.
        GTEST_SKIP() << "golden picture rewritten: " << kGolden;
    }
    SDL_Surface* got = loadArgb(shot);
    SDL_Surface* want = loadArgb(kGolden);
    ASSERT_NE(got, nullptr);
    ASSERT_NE(want, nullptr) << "missing " << kGolden << " (run with FLAK_UPDATE_GOLDEN=1)";
    ASSERT_EQ(got->w, want->w);
    ASSERT_EQ(got->h, want->h);
    // Antialiased text and rotated edges may move by a shade between library versions.
    const int differing = countDifferences(got, want, 24);
    // Half a percent of the picture: 480 * 320 / 200 = 768 pixels may differ, 769 fail.
    if (differing > got->w * got->h / 200) {
        const std::string kept = std::string(FLAK_BINARY_DIR) + "/golden_demo_scene_actual.png";
        platform.saveScreenshot(kept);
        // Does not end the test, so the two surfaces below are still freed.
        ADD_FAILURE() << differing << " pixels differ; what was drawn is in " << kept;
    }
    SDL_FreeSurface(got);
    SDL_FreeSurface(want);
}

}  // namespace
