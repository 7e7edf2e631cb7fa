// A battle whose window changes mid-fight: the display sits where a battle started in the new
// shape has it, the picture has no black row or column, the tank stays in the field, a finger
// held is let go, and nothing of the fight changes (nor the random draws to come).

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "Canvas.h"
#include "ScreenTour.h"
#include "app/AppScreenGraph.h"
#include "app/GameStartLayer.h"
#include "base/Random.h"
#include "battle/AutoPilot.h"
#include "battle/GameFightLayer.h"
#include "battle/StartFightLayer.h"
#include "combat/PlaneFighter.h"
#include "core/Director.h"
#include "core/ScreenShape.h"
#include "core/TouchDispatcher.h"
#include "core/TransitionFade.h"
#include "data/GameDataManager.h"
#include "game/HangarTestSupport.h"
#include "media/PicturePreloader.h"
#include "media/Texture.h"
#include "platform/AudioEngine.h"
#include "platform/RecordingAudio.h"
#include "scene/Sprite.h"
#include "store/AssetVariants.h"
#include "store/FileUtils.h"
#include "store/KeyValueStore.h"

namespace {

engine::Director* director() {
    return engine::Director::getInstance();
}

// What the fight is, as far as a change of window must leave it alone.
struct FightState {
    int hp, gold, combo, timeLeft, enemies, enemyBullets, tankBullets;
    bool operator==(const FightState& o) const {
        return hp == o.hp && gold == o.gold && combo == o.combo && timeLeft == o.timeLeft &&
               enemies == o.enemies && enemyBullets == o.enemyBullets && tankBullets == o.tankBullets;
    }
};

FightState stateOf(GameFightLayer* b) {
    return {b->getTank()->getBlood(),
            b->getGold(),
            b->getComboCount(),
            b->waves().timeLeft(),
            static_cast<int>(b->roster().enemies().size()),
            static_cast<int>(b->roster().enemyBullets().size()),
            static_cast<int>(b->roster().tankBullets().size())};
}

// Where the display's pieces are in the window, in points.
struct HudPlaces {
    engine::Vec2 pause, bomb, levelBar, gold, hpBar;
};

engine::Vec2 worldOf(engine::Node* node) {
    return node ? node->convertToWorldSpace(engine::Vec2()) : engine::Vec2(-1e6f, -1e6f);
}

HudPlaces placesOf(GameFightLayer* b) {
    engine::Node* hud = b->hud().layer();
    std::vector<engine::Sprite*> bars = hangartest::spritesShowing(hud, "ui/jindu.png");
    return {worldOf(hangartest::buttonShowing(hud, "ui/icon_pause.png")),
            worldOf(hangartest::buttonShowing(hud, "ui/icon_bomb.png")),
            worldOf(bars.empty() ? nullptr : bars.front()), worldOf(b->hud().goldLabel()),
            worldOf(b->hud().hpBar())};
}

void expectSamePlaces(const HudPlaces& got, const HudPlaces& want) {
    const std::pair<const char*, std::pair<engine::Vec2, engine::Vec2>> pieces[] = {
        {"pause button", {got.pause, want.pause}},
        {"bomb button", {got.bomb, want.bomb}},
        {"level bar", {got.levelBar, want.levelBar}},
        {"gold", {got.gold, want.gold}},
        {"HP bar", {got.hpBar, want.hpBar}}};
    for (const auto& [name, places] : pieces) {
        EXPECT_NEAR(places.first.x, places.second.x, 0.01) << name;
        EXPECT_NEAR(places.first.y, places.second.y, 0.01) << name;
    }
}

class ResizedBattleTest : public ::testing::Test {
protected:
    void TearDown() override {
        director()->reset();
        engine::ScreenShape::fit(960, 640);
    }

    // A returning player's first level, flown by the pilot for a few seconds.
    GameFightLayer* startBattle(int pixelWidth, int pixelHeight,
                                const engine::Director::Insets& safePixels = engine::Director::Insets()) {
        director()->reset();
        director()->setDesignResolution(960, 640);
        director()->setSafeAreaPixels(safePixels);
        engine::KeyValueStore::instance().reset();
        engine::FileUtils::instance().setAssetRoot(FLAK_ASSETS_OUT);
        engine::ScreenShape::fit(pixelWidth, pixelHeight);
        engine::AudioEngine::instance().setBackend(std::make_unique<engine::RecordingAudio>());
        engine::Random::instance().seed(77);
        AppScreenGraph::install();
        GameDataManager* profile = GameDataManager::shareInstance();
        profile->addEquipForId(4);
        profile->addEquipForId(5);
        profile->setIsNew(false);
        director()->runWithScene(StartFightLayer::scene(GameStartLayer::firstPlayLevel()));
        for (int i = 0; i < 600; ++i) {
            if (GameFightLayer::shareInstance() && !director()->isSceneChangePending() &&
                !dynamic_cast<engine::TransitionFade*>(director()->getRunningScene()))
                break;
            director()->runFrame(nullptr);
        }
        GameFightLayer* battle = GameFightLayer::shareInstance();
        if (!battle) return nullptr;
        fly(60 * 6);
        return battle;
    }

    void fly(int frames) {
        for (int i = 0; i < frames; ++i) {
            m_pilot.play(screentest::deliverPilotTouch);
            director()->runFrame(nullptr);
        }
    }

    AutoPilot m_pilot;
};

// A row or column of the picture that is black from end to end: something does not reach the
// window's edge.
std::string blackLine(SDL_Surface* picture) {
    auto pixel = [picture](int x, int y) {
        return static_cast<const uint32_t*>(picture->pixels)[y * picture->pitch / 4 + x] & 0xffffffu;
    };
    for (int y = 0; y < picture->h; ++y) {
        bool black = true;
        for (int x = 0; x < picture->w && black; ++x) black = pixel(x, y) == 0;
        if (black) return "row " + std::to_string(y);
    }
    for (int x = 0; x < picture->w; ++x) {
        bool black = true;
        for (int y = 0; y < picture->h && black; ++y) black = pixel(x, y) == 0;
        if (black) return "column " + std::to_string(x);
    }
    return "";
}

TEST_F(ResizedBattleTest, TheDisplayFollowsTheWindowWhileTheFightGoesOnUnchanged) {
    struct Shape {
        int width, height;
    };
    for (const Shape to : {Shape{2340, 1080}, Shape{800, 600}}) {
        SCOPED_TRACE(testing::Message() << "960x640 to " << to.width << "x" << to.height);
        // Where a battle started in that shape has its display.
        GameFightLayer* fresh = startBattle(to.width, to.height);
        ASSERT_NE(fresh, nullptr);
        const HudPlaces want = placesOf(fresh);

        GameFightLayer* battle = startBattle(960, 640);
        ASSERT_NE(battle, nullptr);
        // A finger held on the field when the window changes.
        director()->getTouchDispatcher()->touchBegan(5, engine::Vec2(700, 300));
        const FightState before = stateOf(battle);
        engine::ScreenShape::fit(to.width, to.height);
        EXPECT_EQ(director()->getTouchDispatcher()->activeTouchCount(), 0u) << "the held finger is let go";
        // The frame's first act: the layout, before anything steps.
        engine::Random::instance().seed(4242);
        director()->getRunningScene()->windowResized(director()->getWinSize());
        EXPECT_TRUE(stateOf(battle) == before) << "the change of window changed the fight";
        std::mt19937 untouched(4242u);
        EXPECT_EQ(engine::Random::next(), static_cast<int>(untouched() >> 1))
            << "the layout drew random numbers";

        director()->runFrame(nullptr);
        expectSamePlaces(placesOf(battle), want);
        EXPECT_FLOAT_EQ(battle->getContentSize().width, director()->getWinSize().width);

        std::unique_ptr<screentest::Canvas> canvas = screentest::Canvas::software(to.width, to.height);
        ASSERT_NE(canvas, nullptr);
        screentest::SurfacePtr picture = canvas->drawRunningScene();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(blackLine(picture.get()), "") << "the fight does not cover the new window";
    }
}

TEST_F(ResizedBattleTest, ANarrowerWindowKeepsTheTankInsideTheField) {
    GameFightLayer* battle = startBattle(2340, 1080);
    ASSERT_NE(battle, nullptr);
    // The player drives to the far right of the wide field.
    const float right = director()->getWinSize().width - 20;
    director()->getTouchDispatcher()->touchBegan(5, engine::Vec2(right, 300));
    for (int i = 0; i < 240; ++i) director()->runFrame(nullptr);
    ASSERT_GT(battle->getTank()->getPositionX(), 1100.f);

    engine::ScreenShape::fit(960, 640);
    for (int i = 0; i < 60; ++i) {
        director()->runFrame(nullptr);
        EXPECT_LE(battle->getTank()->getPositionX(), 960.f) << "frame " << i;
        EXPECT_LE(battle->getTouchPoint().x, 960.f);
    }
}

// A phone with a notch and rounded corners (the page passes their insets): the display keeps
// clear of them, whether the battle starts with them or they come mid-fight (the phone turned).
TEST_F(ResizedBattleTest, TheDisplayKeepsClearOfTheSafeArea) {
    engine::Director::Insets notch;  // pixels of a 2340 x 1080 phone held sideways
    notch.left = 132;
    notch.right = 90;
    notch.bottom = 63;
    GameFightLayer* fresh = startBattle(2340, 1080);
    ASSERT_NE(fresh, nullptr);
    const HudPlaces plain = placesOf(fresh);

    fresh = startBattle(2340, 1080, notch);
    ASSERT_NE(fresh, nullptr);
    const engine::Director::Insets safe = director()->getSafeArea();
    ASSERT_GT(safe.left, 70.f);
    const HudPlaces inset = placesOf(fresh);
    EXPECT_NEAR(inset.gold.x, plain.gold.x + safe.left, 0.01) << "gold moves in from the left";
    EXPECT_NEAR(inset.pause.x, plain.pause.x - safe.right, 0.01) << "pause moves in from the right";
    EXPECT_NEAR(inset.bomb.y, plain.bomb.y + safe.bottom, 0.01) << "bomb moves up from the bottom";
    EXPECT_NEAR(inset.levelBar.x, plain.levelBar.x - safe.right, 0.01);

    // The same insets arriving mid-fight move the pieces to the same places.
    GameFightLayer* battle = startBattle(2340, 1080);
    ASSERT_NE(battle, nullptr);
    director()->setSafeAreaPixels(notch);
    director()->runFrame(nullptr);
    expectSamePlaces(placesOf(battle), inset);
}

}  // namespace

// Sprites below `node` whose picture is not the file drawn for the window now, as "name: file".
void stalePictures(engine::Node* node, std::vector<std::string>& stale) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        const engine::Texture* texture = sprite->getTexture();
        if (texture && !texture->reloadFile().empty()) {
            const std::string want = engine::AssetVariants::instance().resolve(texture->name()).file;
            if (texture->reloadFile() != want)
                stale.push_back(texture->name() + ": " + texture->reloadFile());
        }
    }
    for (engine::Node* child : node->getChildren()) stalePictures(child, stale);
}

// A battle begun on a plain 960x640 window moved to a dense 2340x1080 one: within a few frames
// every picture of the fight, the aircraft and their animations included, is the 2x or wide one
// a battle begun there shows, not the soft 1x picture it was begun with.
TEST_F(ResizedBattleTest, ADenserWindowGetsTheDensePicturesMidFight) {
    GameFightLayer* battle = startBattle(960, 640);
    ASSERT_NE(battle, nullptr);
    std::vector<std::string> stale;
    stalePictures(director()->getRunningScene(), stale);
    ASSERT_TRUE(stale.empty()) << stale.front();
    ASSERT_TRUE(engine::ScreenShape::fit(2340, 1080));
    fly(2);  // the re-layout, and the twins decoding ahead meanwhile
    // What the main loop hands over between frames as they are decoded, all of it.
    engine::PicturePreloader::instance().finish();
    fly(30);
    stalePictures(director()->getRunningScene(), stale);
    std::string names;
    for (const std::string& s : stale) names += s + "; ";
    EXPECT_TRUE(stale.empty()) << stale.size() << " stale: " << names;
}
