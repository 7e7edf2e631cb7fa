// The battle's display stands in front of the fight: an aircraft flying at the display's height
// (enemies enter 50 points below the top edge, from either side) is hidden by the gold and HP
// frame and by the pause frame, not seen through them. Drawn through the software renderer at
// both window shapes, with the aircraft shown and hidden in the same frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Canvas.h"
#include "app/AppScreenGraph.h"
#include "app/GameStartLayer.h"
#include "base/Random.h"
#include "battle/GameFightLayer.h"
#include "combat/EnemyFighter.h"
#include "combat/PlaneFighter.h"
#include "core/Director.h"
#include "data/GameDataManager.h"
#include "game/HangarTestSupport.h"
#include "media/TextureCache.h"
#include "platform/AudioEngine.h"
#include "platform/RecordingAudio.h"
#include "store/AssetVariants.h"
#include "store/FileUtils.h"
#include "store/KeyValueStore.h"

namespace {

using screentest::Canvas;
using screentest::SurfacePtr;

engine::Director* director() {
    return engine::Director::getInstance();
}

// Pixels of the window rectangle (design points, y up) that differ between two pictures.
int differingIn(SDL_Surface* a, SDL_Surface* b, const engine::Rect& points, float scale, float winHeight) {
    // Both edges are cut down to whole pixels, the left and top ones counted and the right and
    // bottom ones not. At a scale of 1.6875 a rectangle from x 100 to 200 covers columns 168 to
    // 336.
    const int x0 = static_cast<int>(points.origin.x * scale);
    const int x1 = static_cast<int>((points.origin.x + points.size.width) * scale);
    // Picture rows run down while points run up, so the rectangle's top edge gives the first row:
    // with a window height of 640 and a scale of 1, a box at y 580 that is 20 high covers rows 40
    // to 59.
    const int y0 = static_cast<int>((winHeight - points.origin.y - points.size.height) * scale);
    const int y1 = static_cast<int>((winHeight - points.origin.y) * scale);
    int differing = 0;
    // The rectangle is cut to the bounds of a alone, so b must be at least as large; here both
    // come from one canvas. An empty rectangle, or one wholly outside the picture, counts 0.
    for (int y = std::max(0, y0); y < std::min(a->h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(a->w, x1); ++x) {
            // pitch is in bytes and may include padding, so the step from row to row is pitch / 4
            // pixels of 32 bits, not the width.
            const auto* pa = static_cast<const uint32_t*>(a->pixels) + y * (a->pitch / 4) + x;
            const auto* pb = static_cast<const uint32_t*>(b->pixels) + y * (b->pitch / 4) + x;
            differing += *pa != *pb ? 1 : 0;
        }
    return differing;
}

// A node's box in window points, shrunk by inset on each side (past rounded corners and rims).
engine::Rect insideOf(engine::Node* node, float insetX, float insetY) {
    // The insets are in the node's own units and come off before the conversion, so scaling on the
    // way to the window applies to them too. They must stay below half the box, or the size turns
    // negative and differingIn finds nothing to compare.
    const engine::Size size = node->getContentSize();
    const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2(insetX, insetY));
    const engine::Vec2 high =
        node->convertToWorldSpace(engine::Vec2(size.width - insetX, size.height - insetY));
    return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

struct Shape {
    const char* name;
    int width;
    int height;
};

class HudStacking : public ::testing::TestWithParam<Shape> {};

TEST_P(HudStacking, AnAircraftAtTheDisplaysHeightIsHiddenByItsFrames) {
    const Shape shape = GetParam();
    director()->reset();
    director()->setDesignResolution(960, 640);
    director()->setFrameSize(static_cast<float>(shape.width), static_cast<float>(shape.height));
    engine::KeyValueStore::instance().reset();
    engine::FileUtils::instance().setAssetRoot(FLAK_ASSETS_OUT);
    // Textures cached by an earlier case may belong to another window shape, so they are dropped
    // here, before the battle scene asks for its pictures.
    if (engine::AssetVariants::instance().chooseForScreen(shape.width, shape.height,
                                                          director()->getDesignResolution()))
        engine::TextureCache::instance().removeAllTextures();
    engine::AudioEngine::instance().setBackend(std::make_unique<engine::RecordingAudio>());
    // A fixed seed, set before the battle is built, starts each run from the same random draws.
    engine::Random::instance().seed(7);
    AppScreenGraph::install();
    GameDataManager::shareInstance()->setIsNew(false);

    const CopterInfo level = GameStartLayer::firstPlayLevel();
    ASSERT_FALSE(level.planes.empty());
    director()->runWithScene(GameFightLayer::scene(level));
    for (int i = 0; i < 120; ++i) director()->runFrame(nullptr);
    GameFightLayer* battle = GameFightLayer::shareInstance();
    ASSERT_NE(battle, nullptr);
    engine::Node* display = battle->hud().layer();
    ASSERT_NE(display, nullptr);
    const std::vector<engine::Sprite*> status = hangartest::spritesShowing(display, "ui/left-top.png");
    const std::vector<engine::Sprite*> slots = hangartest::spritesShowing(display, "ui/icon_bg.png");
    ASSERT_EQ(status.size(), 1u);
    // The pause frame is the slot frame at the top.
    engine::Sprite* pause = nullptr;
    // Compared by world height, since a sprite's own position is relative to its parent.
    for (engine::Sprite* slot : slots)
        if (!pause ||
            slot->convertToWorldSpace(engine::Vec2()).y > pause->convertToWorldSpace(engine::Vec2()).y)
            pause = slot;
    ASSERT_NE(pause, nullptr);

    EnemyFighter* aircraft = EnemyFighter::create(level.planes.front(), 4, true, battle->getTank(), false);
    ASSERT_NE(aircraft, nullptr);
    // The aircraft is a child of the battle at the enemies' order, not of the display, so the
    // stacking between the two is what gets tested. The test runs no frame after this, so the
    // aircraft stays where setPosition puts it.
    battle->addChild(aircraft, GameFightLayer::kEnemyZOrder);

    std::unique_ptr<Canvas> canvas = Canvas::software(shape.width, shape.height);
    ASSERT_NE(canvas, nullptr);
    const float scale = director()->getScaleFactor();
    const float winHeight = director()->getWinSize().height;
    auto drawWith = [&](bool shown) {
        aircraft->setVisible(shown);
        return canvas->drawRunningScene();
    };

    // The gold frame loses half its height at each end, enough to pass fully rounded ends, and 4
    // at the top and bottom.
    const struct {
        const char* what;
        engine::Node* frame;
        engine::Rect inside;
    } frames[] = {
        {"gold and HP frame", status[0], insideOf(status[0], status[0]->getContentSize().height / 2, 4)},
        {"pause frame", pause, insideOf(pause, 12, 12)},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(std::string(shape.name) + " " + f.what);
        const engine::Size box = f.frame->getContentSize();
        aircraft->setPosition(f.frame->convertToWorldSpace(engine::Vec2(box.width / 2, box.height / 2)));
        SurfacePtr hidden = drawWith(false);
        SurfacePtr shown = drawWith(true);
        ASSERT_TRUE(hidden && shown);
        EXPECT_EQ(differingIn(hidden.get(), shown.get(), f.inside, scale, winHeight), 0)
            << "the aircraft shows through the frame";
    }

    // The same aircraft in the open sky is drawn: the comparison above can see it.
    aircraft->setPosition(director()->getWinSize().width / 2, winHeight * 0.6f);
    const engine::Size size = aircraft->getContentSize();
    const engine::Rect around(aircraft->getPositionX() - size.width / 2,
                              aircraft->getPositionY() - size.height / 2, size.width, size.height);
    SurfacePtr hidden = drawWith(false);
    SurfacePtr shown = drawWith(true);
    ASSERT_TRUE(hidden && shown);
    EXPECT_GT(differingIn(hidden.get(), shown.get(), around, scale, winHeight), 0);
    // An ASSERT that fails returns before this point, so the reset at the start of the next case
    // is needed as well.
    director()->reset();
}

INSTANTIATE_TEST_SUITE_P(Windows, HudStacking,
                         ::testing::Values(Shape{"960x640", 960, 640}, Shape{"2340x1080", 2340, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             // gtest needs unique names made of letters, digits and underscores;
                             // here 960x640 becomes W960x640.
                             return std::string("W") + info.param.name;
                         });

}  // namespace
