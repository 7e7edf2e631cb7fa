// The application object and the start screen: start-up, background and foreground, and
// where the start button leads.

#include <gtest/gtest.h>

#include <string>

#include "app/AppDelegate.h"
#include "app/GameStartLayer.h"
#include "battle/GameFightLayer.h"
#include "battle/StartFightLayer.h"
#include "core/ScreenShape.h"
#include "core/TransitionFade.h"
#include "data/CopterInfo.h"
#include "data/GameDataManager.h"
#include "game/UiTestSupport.h"
#include "scene/Sprite.h"
#include "screens/GameMainScene.h"
#include "ui/GameTipDialog.h"
#include "ui/UIButtonObject.h"

namespace {

// Takes the application object and the start screen through launch, background and foreground,
// layout, the granted equipment and the start button. The director, the audio engine and the
// profile are shared objects, so loops over cases reset what the case before left behind. Screens
// and buttons are found with onlyChildOf, which looks at direct children only and returns null
// both for no match and for two. A non-null result therefore also proves that there is exactly
// one.
template <typename T>
T* onlyChildOf(engine::Node* node) {
    T* found = nullptr;
    for (engine::Node* child : node->getChildren()) {
        if (auto* typed = dynamic_cast<T*>(child)) {
            if (found) return nullptr;
            found = typed;
        }
    }
    return found;
}

class AppShellTest : public uitest::UiTest {
protected:
    // Null as well while a fade is running, because the running scene is then the transition and
    // not the start screen's scene.
    GameStartLayer* startScreen() {
        engine::Scene* scene = director()->getRunningScene();
        return scene ? onlyChildOf<GameStartLayer>(scene) : nullptr;
    }
    AppDelegate app;
};

TEST_F(AppShellTest, StartUpShowsTheStartScreenAndPlaysTheMusicAtTheProfilesVolumes) {
    struct Case {
        bool music, effects;
    };
    // All four combinations, so that a mix-up of the two switches shows. The volumes are taken
    // from the profile at launch, so the profile is set first and each case launches again.
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << ", effects " << c.effects);
        director()->reset();
        // Forgets the calls of the case before; otherwise the count of exactly one playMusic below
        // would fail from the second case on.
        m_audio->clear();
        GameDataManager::shareInstance()->setIsPlayBackMusic(c.music);
        GameDataManager::shareInstance()->setIsPlayEffectMusic(c.effects);

        ASSERT_TRUE(app.applicationDidFinishLaunching());
        EXPECT_EQ(director()->getDesignResolution(), engine::Size(960, 640));
        EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
        EXPECT_NE(startScreen(), nullptr);

        EXPECT_FLOAT_EQ(engine::AudioEngine::instance().getBackgroundMusicVolume(), c.music ? 1.f : 0.f);
        EXPECT_FLOAT_EQ(engine::AudioEngine::instance().getEffectsVolume(), c.effects ? 1.f : 0.f);
        // Started even when silent, so switching it on later needs no restart.
        ASSERT_EQ(m_audio->callsNamed("playMusic").size(), 1u);
        EXPECT_EQ(m_audio->callsNamed("playMusic")[0].path, "sound/bg.mp3");
        EXPECT_TRUE(m_audio->callsNamed("playMusic")[0].loop);
        EXPECT_FLOAT_EQ(m_audio->callsNamed("playMusic")[0].volume, c.music ? 1.f : 0.f);
    }
}

TEST_F(AppShellTest, BackgroundStopsTheLoopAndMusicForegroundBringsThemBack) {
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    app.applicationDidEnterBackground();
    EXPECT_FALSE(director()->isAnimating());
    EXPECT_TRUE(m_audio->isMusicPaused());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_FALSE(m_audio->isMusicPaused());
    EXPECT_EQ(m_audio->currentMusic(), "sound/bg.mp3");
}

TEST_F(AppShellTest, ComingBackToALiveBattleOpensItsPauseMenuOnce) {
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    GameDataManager::shareInstance()->setIsNew(false);
    CopterInfo level;
    level.id = 1;
    level.copyId = 1;
    level.planes = {1, 2};
    level.boss = 1;
    level.scene = 1;
    director()->replaceScene(GameFightLayer::scene(level));
    // A replacement is applied between frames, so the battle is not on stage until a frame has
    // run.
    runFrames(2);
    GameFightLayer* battle = GameFightLayer::shareInstance();
    ASSERT_NE(battle, nullptr);
    // Counts direct children by tag, whatever their class; each comparison adds 1 or 0.
    const auto modalDialogs = [battle] {
        int n = 0;
        for (engine::Node* child : battle->getChildren())
            n += child->getTag() == GameFightLayer::kModalDialogTag;
        return n;
    };
    ASSERT_EQ(modalDialogs(), 0);

    // The second round finds the battle already frozen under its menu and must not stack another
    // one on it. The director's loop does run again each time; only the battle stays still.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        app.applicationDidEnterBackground();
        app.applicationWillEnterForeground();
        EXPECT_TRUE(director()->isAnimating());
        EXPECT_EQ(modalDialogs(), 1) << "frozen under one pause menu";
    }
}

// A picture drawn for the window's shape fills it exactly; where none is (4:3, portrait) the 3:2
// picture covers the window uniformly, centred, instead of being stretched.
TEST_F(AppShellTest, StartScreenFillsOrCoversEveryWindowWithoutStretchingAndCentresTheButton) {
    struct Case {
        int pixelWidth, pixelHeight;
        float scaleX, scaleY;  // of the 960 x 640 point picture
        engine::Vec2 at;       // its bottom-left corner
    };
    // The covering cases scale by height. For 800x600 the window is 720 points high, 720 / 640 =
    // 1.125, the picture becomes 1080 wide, and half of the 120 points too many gives x = -60. For
    // 1080x2340, 2080 / 640 = 3.25, the width is 3120 and x = (960 - 3120) / 2 = -1080.
    const Case cases[] = {
        {1280, 720, 1137.78f / 960, 1.f, engine::Vec2(0, 0)},  // the 16:9 picture
        {800, 600, 1.125f, 1.125f, engine::Vec2(-60, 0)},      // window 960 x 720
        {1080, 2340, 3.25f, 3.25f, engine::Vec2(-1080, 0)},    // window 960 x 2080
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixelWidth << "x" << c.pixelHeight);
        director()->reset();
        // The window is shaped before the screen is built and before its size is read, since
        // picture and button are placed by that size.
        engine::ScreenShape::fit(c.pixelWidth, c.pixelHeight);
        const engine::Size win = director()->getWinSize();
        director()->runWithScene(GameStartLayer::scene());
        runFrames(1);
        GameStartLayer* screen = startScreen();
        ASSERT_NE(screen, nullptr);

        engine::Sprite* background = onlyChildOf<engine::Sprite>(screen);
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->getImageName(), "ui/start_background.png");
        EXPECT_NEAR(background->getScaleX(), c.scaleX, 1e-3);
        EXPECT_NEAR(background->getScaleY(), c.scaleY, 1e-3);
        EXPECT_NEAR(background->getPositionX(), c.at.x, 0.01);
        EXPECT_NEAR(background->getPositionY(), c.at.y, 0.01);

        UIButtonObject* start = onlyChildOf<UIButtonObject>(screen);
        ASSERT_NE(start, nullptr);
        // Only x follows the window; the height of 80 points is the same in every shape.
        EXPECT_EQ(start->getPosition(), engine::Vec2(win.width / 2, 80));
    }
    director()->reset();
    // Later tests share the director and count on a 960 x 640 window.
    engine::ScreenShape::fit(960, 640);
}

TEST_F(AppShellTest, TheStartScreenGrantsArmourAndMissileOnlyWhenNotOwned) {
    struct Case {
        const char* stored;    // G_equipIds before the start screen is shown (null: fresh)
        const char* expected;  // after showing it three times
    };
    // Missing ids are appended, 4 before 5, and stored ones keep their place: "1_2" becomes
    // "1_2_4_5", while "1_5" becomes "1_5_4" and is not sorted.
    const Case cases[] = {
        {nullptr, "1_2_3_4_5"}, {"1_2", "1_2_4_5"},     {"1_5", "1_5_4"},
        {"1_4_5", "1_4_5"},     {"1_4_4_5", "1_4_4_5"},  // duplicates already stored stay as they are
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "fresh");
        engine::KeyValueStore::instance().reset();
        if (c.stored) GameDataManager::shareInstance()->setEquipIds(c.stored);
        // From the second showing on nothing is missing, so a grant that did not look first would
        // append the ids again.
        for (int shown = 1; shown <= 3; ++shown) {
            director()->replaceScene(GameStartLayer::scene());
            runFrames(1);
        }
        EXPECT_EQ(GameDataManager::shareInstance()->getEquipIdForString(), c.expected);
    }
}

TEST_F(AppShellTest, BackKeyOnTheStartScreenDoesNothing) {
    director()->runWithScene(GameStartLayer::scene());
    runFrames(1);
    touches()->dispatchBackKey();
    runFrames(1);
    EXPECT_FALSE(director()->isPaused());
    EXPECT_FALSE(director()->hasEnded());
    // The hangar answers the same key with an exit prompt; here none may appear.
    EXPECT_EQ(onlyChildOf<GameTipDialog>(startScreen()), nullptr);
}

TEST_F(AppShellTest, StartButtonFadesANewPlayerIntoTheFirstPlayLevelAndOthersIntoTheHangar) {
    for (const bool isNew : {true, false}) {
        SCOPED_TRACE(isNew ? "new player" : "returning player");
        director()->reset();
        GameDataManager::shareInstance()->setIsNew(isNew);
        director()->runWithScene(GameStartLayer::scene());
        runFrames(1);
        tap(centreOf(onlyChildOf<UIButtonObject>(startScreen())));
        runFrames(1);

        // While the fade runs, the transition itself is the running scene, so the next screen can
        // only be looked for afterwards.
        auto* fade = dynamic_cast<engine::TransitionFade*>(director()->getRunningScene());
        ASSERT_NE(fade, nullptr);
        EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
        // Half a second at 60 frames a second is 30 frames.
        runFrames(30);
        engine::Scene* next = director()->getRunningScene();
        if (isNew) {
            EXPECT_NE(onlyChildOf<StartFightLayer>(next), nullptr);
        } else {
            EXPECT_NE(onlyChildOf<GameMainScene>(next), nullptr);
        }
    }
}

}  // namespace
