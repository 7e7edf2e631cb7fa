// Pictures drawn for the screen: which variant folders a screen gets, and that a 2x or wide
// variant shows at the size in points of the plain picture, under the plain picture's name,
// with its own pixels reaching the screen.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "core/ScreenShape.h"
#include "engine/MediaTestSupport.h"
#include "media/PicturePreloader.h"
#include "media/SpriteFrameCache.h"
#include "media/TextureCache.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "scene/LabelAtlas.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "store/AssetVariants.h"

using namespace engine;
using flaktest::TempAssets;

namespace {

using Folders = std::vector<std::string>;

TEST(AssetVariantsChoice, TheShapeNearestTheWindowAndTwoXAboveAScaleOfAbout1Point3) {
    const Size design(960, 640);
    struct Case {
        int w, h;
        Folders folders;
    } cases[] = {
        {960, 640, {}},                              // the design itself: nothing changes
        {1280, 800, {}},                             // 16:10 is nearer 3:2 than 16:9
        {1200, 800, {}},                             // 1.25: not scaled up enough
        {1280, 720, {"16x9/"}},                      // 16:9 at 1.125
        {1136, 640, {"16x9/"}},                      // 16:9 at 1.0
        {1920, 1080, {"2x/16x9/", "16x9/", "2x/"}},  // 16:9 at 1.6875; shape before density
        {2560, 1600, {"2x/"}},                       // 16:10 at 2.5
        {1387, 640, {"wide/"}},                      // 19.5:9 at 1.0
        {2340, 1080, {"2x/wide/", "wide/", "2x/"}},  // 19.5:9 at 1.6875
        {2560, 1080, {"2x/wide/", "wide/", "2x/"}},  // 21:9
        {0, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AssetVariants::foldersForScreen(c.w, c.h, design), c.folders) << c.w << "x" << c.h;
}

class AssetVariantsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The plain picture: 4 x 2 white; its 2x twin 8 x 4 with a one-pixel checker.
        assets.writeSolidImage("ui/pic.png", 4, 2, 0xffffffffu);
        assets.writeImage("2x/ui/pic.png", 8, 4, checker);
        assets.writeSolidImage("ui/plain.png", 3, 3, 0xff00ff00u);
    }
    void TearDown() override {
        AssetVariants::instance().useFolders({});
        SpriteFrameCache::instance().removeAll();
        AutoreleasePool::instance().drain();
    }
    static uint32_t checker(int x, int y) { return (x + y) % 2 ? 0xffff0000u : 0xff0000ffu; }
    TempAssets assets;
};

TEST_F(AssetVariantsTest, ATwoXPictureHasThePlainSizeInPointsAndKeepsItsName) {
    assets.writeText("2x/variants.txt", "# comment\nui/pic.png\t4x2\n");
    AssetVariants::instance().useFolders({"2x/"});
    Sprite* pic = Sprite::create("ui/pic.png");
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->getContentSize(), Size(4, 2));
    EXPECT_EQ(pic->getTexture()->pixelsWide(), 8);
    EXPECT_EQ(pic->getImageName(), "ui/pic.png");
    EXPECT_EQ(pic->getTexture()->name(), "ui/pic.png");
    // A picture the index does not list is the plain one.
    Sprite* plain = Sprite::create("ui/plain.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getContentSize(), Size(3, 3));
    // Pieces of a picture are named in its points: the left half is 2 x 2 points (4 x 4 pixels).
    Sprite* half = Sprite::create("ui/pic.png", Rect(0, 0, 2, 2));
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->getContentSize(), Size(2, 2));
    EXPECT_EQ(half->getTextureRect().size, Size(4, 4));
    Scale9Sprite* nine = Scale9Sprite::create("ui/pic.png", Rect(0, 0, 4, 2));
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->getContentSize(), Size(4, 2));
}

TEST_F(AssetVariantsTest, AtDesignScaleTwoTheTwoXPixelsReachTheScreenOneToOne) {
    assets.writeText("2x/variants.txt", "ui/pic.png\t4x2\n");
    AssetVariants::instance().useFolders({"2x/"});
    HeadlessPlatform platform;
    PlatformConfig config;
    config.pixelWidth = 8;
    config.pixelHeight = 4;
    ASSERT_TRUE(platform.init(config));
    platform.setDesignScale(2.f);
    Sprite* pic = Sprite::create("ui/pic.png");
    ASSERT_NE(pic, nullptr);
    pic->setAnchorPoint(Vec2());
    platform.beginFrame();
    pic->visit(platform.renderer(), AffineTransform::identity());
    platform.sdlRenderer().flush();
    SDL_Surface* screen = platform.surface();
    ASSERT_NE(screen, nullptr);
    int wrong = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            const uint32_t* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(screen->pixels) + y * screen->pitch);
            Uint8 r, g, b;
            SDL_GetRGB(row[x], screen->format, &r, &g, &b);
            const uint32_t want = checker(x, y);
            if (r != ((want >> 16) & 0xff) || b != (want & 0xff)) ++wrong;
        }
    EXPECT_EQ(wrong, 0) << "the 2x picture was not drawn pixel for pixel over its 4 x 2 points";
    platform.shutdown();
}

TEST_F(AssetVariantsTest, AWideVariantMayBeToldItsSizeInPointsPerAxis) {
    // A stretched-to-screen picture: 6 x 2 pixels shown as 3 x 2 points.
    assets.writeImage("wide/ui/pic.png", 6, 2, checker);
    assets.writeText("wide/variants.txt", "ui/pic.png\t3x2\n");
    AssetVariants::instance().useFolders({"wide/"});
    Sprite* pic = Sprite::create("ui/pic.png");
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->getContentSize(), Size(3, 2));
    EXPECT_FLOAT_EQ(pic->getTexture()->getContentScaleX(), 2.f);
    EXPECT_FLOAT_EQ(pic->getTexture()->getContentScaleY(), 1.f);
}

TEST_F(AssetVariantsTest, EarlierFoldersWinAndBrokenIndexLinesAreSkipped) {
    assets.writeImage("wide/ui/pic.png", 6, 2, checker);
    assets.writeText("wide/variants.txt", "ui/pic.png\t6x2\n");
    assets.writeText("2x/variants.txt",
                     "ui/pic.png\t4x2\nno tab here\nui/x.png\t0x3\n../escape.png\t1x1\nui/y.png\t-\n");
    AssetVariants::instance().useFolders({"wide/", "2x/"});
    EXPECT_EQ(AssetVariants::instance().resolve("ui/pic.png").file, "wide/ui/pic.png");
    EXPECT_EQ(AssetVariants::instance().resolve("ui/x.png").file, "ui/x.png");
    EXPECT_EQ(AssetVariants::instance().resolve("../escape.png").file, "../escape.png");
    EXPECT_EQ(AssetVariants::instance().resolve("ui/y.png").file, "2x/ui/y.png");
    // A missing index is the plain tree.
    AssetVariants::instance().useFolders({"nowhere/"});
    EXPECT_EQ(AssetVariants::instance().resolve("ui/pic.png").file, "ui/pic.png");
}

TEST_F(AssetVariantsTest, FramesOfATwoXSheetAndCellsOfATwoXCharacterMapAreSizedInPoints) {
    // The sheet's numbers are pixels of its 2x image: a 10 x 6 point frame is 20 x 12 there.
    assets.writeSolidImage("2x/effect/sheet.png", 44, 12, 0xffffffffu);
    assets.writeText(
        "2x/effect/sheet.plist",
        "<plist version=\"1.0\"><dict><key>frames</key><dict>"
        "<key>a.png</key><dict><key>frame</key><string>{{24,0},{20,12}}</string>"
        "<key>offset</key><string>{2,0}</string><key>sourceSize</key><string>{24,12}</string></dict>"
        "</dict><key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string>"
        "</dict></dict></plist>");
    assets.writeText("2x/variants.txt",
                     "effect/sheet.png\t22x6\neffect/sheet.plist\t-\nui/digits.png\t20x4\n");
    // Digits 0-4 in cells of 4 x 4 points; the 2x map has 8 x 8 pixel cells.
    assets.writeImage("2x/ui/digits.png", 40, 8, [](int x, int) { return 0xff000000u | (x / 8); });
    AssetVariants::instance().useFolders({"2x/"});

    ASSERT_EQ(SpriteFrameCache::instance().addSpriteFramesWithFile("effect/sheet.plist"), 1);
    SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName("a.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getOriginalSize(), Size(12, 6));
    EXPECT_EQ(frame->getOffset(), Vec2(1, 0));
    Sprite* s = Sprite::createWithSpriteFrame(frame);
    EXPECT_EQ(s->getContentSize(), Size(12, 6));

    LabelAtlas* label = LabelAtlas::create("3", "ui/digits.png", 4, 4, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(4, 4));
    flaktest::RecordingRenderer r;
    label->visit(r, AffineTransform::identity());
    ASSERT_EQ(r.quads.size(), 1u);
    // '3' is the fourth of five cells: u from 0.6 to 0.8.
    EXPECT_NEAR(r.quads[0].corners[0].texCoord.x, 0.6f, 1e-4);
    EXPECT_NEAR(r.quads[0].corners[1].texCoord.x, 0.8f, 1e-4);
    EXPECT_NEAR(r.quads[0].corners[1].position.x, 4.f, 1e-4);
}

// The window turned denser mid-session (a desktop window dragged to a 2x screen, a page's zoom):
// the pictures on screen take their 2x twins in place, whole pictures, pieces and sheet frames
// alike, drawn over the same points, and the old pixels' GPU copy is let go; a picture drawn for
// a shape is dropped for the re-layout to build anew.
TEST_F(AssetVariantsTest, ADenserChoiceSwapsTheTwinsIntoThePicturesOnScreen) {
    const std::string sheet =
        "<plist version=\"1.0\"><dict><key>frames</key><dict>"
        "<key>a.png</key><dict><key>frame</key><string>{{%d,0},{%d,%d}}</string>"
        "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{%d,%d}</string></dict>"
        "</dict><key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string>"
        "</dict></dict></plist>";
    auto sheetText = [&](int scale) {
        char text[512];
        std::snprintf(text, sizeof text, sheet.c_str(), 12 * scale, 10 * scale, 6 * scale, 10 * scale,
                      6 * scale);
        return std::string(text);
    };
    assets.writeSolidImage("effect/sheet.png", 22, 6, 0xffffffffu);
    assets.writeText("effect/sheet.plist", sheetText(1));
    assets.writeSolidImage("2x/effect/sheet.png", 44, 12, 0xffffffffu);
    assets.writeText("2x/effect/sheet.plist", sheetText(2));
    assets.writeSolidImage("ui/bg.png", 2, 2, 0xffffffffu);
    assets.writeImage("wide/ui/bg.png", 6, 2, checker);
    assets.writeText("2x/variants.txt", "ui/pic.png\t4x2\neffect/sheet.png\t22x6\neffect/sheet.plist\t-\n");
    assets.writeText("wide/variants.txt", "ui/bg.png\t3x2\n");

    struct KeepingRenderer : flaktest::RecordingRenderer {
        void prepare(Texture* texture) override { texture->setCopyHolder(this); }
        void forgetTexture(Texture* texture) override { forgotten.push_back(texture); }
        std::vector<Texture*> forgotten;
    } gpu;
    AssetVariants::instance().useFolders({});
    Sprite* whole = Sprite::create("ui/pic.png");
    Sprite* half = Sprite::create("ui/pic.png", Rect(0, 0, 2, 2));
    ASSERT_EQ(SpriteFrameCache::instance().addSpriteFramesWithFile("effect/sheet.plist"), 1);
    Sprite* piece = Sprite::createWithSpriteFrame(SpriteFrameCache::instance().spriteFrameByName("a.png"));
    Sprite* background = Sprite::create("ui/bg.png");
    ASSERT_TRUE(whole && half && piece && background);
    Texture* picture = whole->getTexture();
    gpu.prepare(picture);

    AssetVariants::instance().useFolders({"wide/", "2x/"});
    TextureCache::instance().followVariants();
    // A sheet read while its picture's twin is on its way names the twin's pixels.
    std::string late = sheetText(2);
    late.replace(late.find("a.png"), 5, "b.png");
    assets.writeText("2x/effect/late.plist", late);
    assets.writeText(
        "2x/variants.txt",
        "ui/pic.png\t4x2\neffect/sheet.png\t22x6\neffect/sheet.plist\t-\neffect/late.plist\t-\n");
    AssetVariants::instance().useFolders({"wide/", "2x/"});
    EXPECT_EQ(SpriteFrameCache::instance().addSpriteFramesWithFile("effect/late.plist"), 1);
    PicturePreloader::instance().finish();

    EXPECT_EQ(whole->getTexture(), picture) << "the sprites keep their texture, which took the twin";
    EXPECT_EQ(picture->pixelsWide(), 8);
    EXPECT_EQ(picture->reloadFile(), "2x/ui/pic.png");
    EXPECT_EQ(gpu.forgotten, std::vector<Texture*>{picture}) << "the 1x picture's GPU copy is let go";
    EXPECT_EQ(piece->getTexture()->pixelsWide(), 44);
    struct Drawn {
        Sprite* sprite;
        float right, u0, u1;  // the quad's right edge in points and its texture's span across
    } cases[] = {{whole, 4, 0, 1}, {half, 2, 0, 0.5f}, {piece, 10, 24.f / 44, 44.f / 44}};
    for (const Drawn& c : cases) {
        gpu.quads.clear();
        c.sprite->setAnchorPoint(Vec2());
        c.sprite->visit(gpu, AffineTransform::identity());
        ASSERT_EQ(gpu.quads.size(), 1u);
        EXPECT_NEAR(gpu.quads[0].corners[1].position.x, c.right, 1e-4);
        EXPECT_NEAR(gpu.quads[0].corners[0].texCoord.x, c.u0, 1e-4);
        EXPECT_NEAR(gpu.quads[0].corners[1].texCoord.x, c.u1, 1e-4);
    }
    // The wide background has another size in points: decoded ahead for the re-layout, which
    // builds it anew as the wide one.
    EXPECT_NE(TextureCache::instance().textureForKey("ui/bg.png"), background->getTexture());
    Sprite* rebuilt = Sprite::create("ui/bg.png");
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->getContentSize(), Size(3, 2));
    TextureCache::instance().removeAllTextures();
}

}  // namespace

namespace {

// A node that counts the times it was laid out for the window.
class LayoutCounter : public Node {
public:
    static LayoutCounter* create() {
        auto* node = new LayoutCounter();
        node->init();
        node->autorelease();
        return node;
    }
    int layouts = 0;

protected:
    void layoutForWindow(const Size& window) override {
        Node::layoutForWindow(window);
        ++layouts;
    }
};

// The page holds only the pictures of the shape and density it was opened in: a new choice
// waits for its files (the gate says no) and the old pictures stay; once they are in, refit()
// makes the choice and lays the screen out again, and the pictures take their twins.
TEST_F(AssetVariantsTest, AChoiceWhoseFilesAreNotInYetWaitsForThem) {
    assets.writeText("2x/variants.txt", "ui/pic.png\t4x2\n");
    Director* director = Director::getInstance();
    director->reset();
    director->setDesignResolution(960, 640);
    ScreenShape::fit(960, 640);
    std::vector<Folders> asked;
    bool present = false;
    ScreenShape::setPictureGate([&](const Folders& folders) {
        asked.push_back(folders);
        return present;
    });
    Scene* scene = Scene::create();
    LayoutCounter* screen = LayoutCounter::create();
    scene->addChild(screen);
    director->runWithScene(scene);
    director->runFrame(nullptr);
    Sprite* pic = Sprite::create("ui/pic.png");
    ASSERT_NE(pic, nullptr);
    const int before = screen->layouts;

    EXPECT_FALSE(ScreenShape::fit(1920, 1080));
    const Folders sixteenNine{"2x/16x9/", "16x9/", "2x/"};
    EXPECT_EQ(asked, std::vector<Folders>{sixteenNine});
    EXPECT_EQ(AssetVariants::instance().folders(), Folders{})
        << "the old pictures stay while the new ones come";
    director->runFrame(nullptr);
    EXPECT_EQ(screen->layouts, before + 1) << "laid out for the new window at once";

    present = true;
    EXPECT_TRUE(ScreenShape::refit());
    EXPECT_EQ(AssetVariants::instance().folders(), sixteenNine);
    director->runFrame(nullptr);
    EXPECT_EQ(screen->layouts, before + 2) << "laid out again with the new pictures";
    PicturePreloader::instance().finish();
    EXPECT_EQ(pic->getTexture()->pixelsWide(), 8);

    ScreenShape::setPictureGate(nullptr);
    director->reset();
    ScreenShape::fit(960, 640);
}

}  // namespace
