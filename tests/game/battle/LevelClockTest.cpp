// The level clock, the wait for a clear sky, the boss warning and arrival, the boss HP bar
// and the progress a victory moves on.

#include "battle/FightDialog.h"
#include "battle/FightPauseLayer.h"
#include "combat/CombatCodes.h"
#include "game/FightFlowTestSupport.h"

namespace {

using fightflow::FightFlowTest;

class LevelClockTest : public FightFlowTest {
protected:
    static constexpr int kTick = 60;

    // A battle with no ordinary enemies, stepped to just after its n-th clock tick.
    void startEmptyLevel(int boss = 7) {
        m_battle = startLevel(level(1, 1, {}, boss), /*arrive=*/true);
        ASSERT_NE(m_battle, nullptr);
    }
    engine::Node* warning() const {
        for (engine::Node* child : m_battle->hud().layer()->getChildren())
            if (battletest::imageOf(child) == "ui/warning.png") return child;
        return nullptr;
    }
    bool bossHere() const { return m_battle->getChildByTag(GameFightLayer::kBossTag) != nullptr; }
};

TEST_F(LevelClockTest, SixtyTicksCarryTheMarker255PointsAndTheSixtyFirstCallsTheBoss) {
    startEmptyLevel();
    const float start = m_battle->hud().timeArrow()->getPositionX();
    runFrames(kTick * 60);
    EXPECT_EQ(m_battle->waves().timeLeft(), 0);
    EXPECT_NEAR(m_battle->hud().timeArrow()->getPositionX() - start, 255, 0.01);
    EXPECT_EQ(warning(), nullptr);
    EXPECT_TRUE(m_battle->isScheduled(BattleHits::kStep));

    runFrames(kTick);
    ASSERT_NE(warning(), nullptr);
    EXPECT_EQ(effectsPlayed("sound/boss.mp3"), 1);
    EXPECT_FALSE(m_battle->isScheduled(BattleHits::kStep));
    EXPECT_FALSE(m_battle->isScheduled(BattleWaves::kClockStep));
    EXPECT_TRUE(m_battle->isScheduled(schedule_selector(GameFightLayer::updatePlanePosition)));
    EXPECT_NEAR(m_battle->hud().timeArrow()->getPositionX() - start, 255, 0.01);  // no 61st step
}

TEST_F(LevelClockTest, WavesRunUntilTheSixtyFirstTick) {
    m_battle = startLevel(level(1, 1, {3}), /*arrive=*/true);
    runFrames(kTick * 60 + 1);
    EXPECT_TRUE(m_battle->isScheduled(BattleWaves::kSpawnStep));
    runFrames(kTick);
    EXPECT_FALSE(m_battle->isScheduled(BattleWaves::kSpawnStep));
}

TEST_F(LevelClockTest, TheBossWaitsForNoEnemyAndNoEnemyBullet) {
    startEmptyLevel();
    runFrames(kTick * 60);
    EnemyFighter* straggler = addEnemy(1, engine::Vec2(100, 500), 10);
    GameBullet* bullet = addEnemyBullet(engine::Vec2(100, 400), 5);
    runFrames(kTick * 3);
    EXPECT_EQ(warning(), nullptr);

    engine::Ref* gone = straggler;
    m_battle->onReceive(MSG_ENEMY_GONE, &gone, kMessageSize);
    runFrames(kTick);
    EXPECT_EQ(warning(), nullptr);  // the bullet is still flying

    gone = bullet;
    m_battle->onReceive(MSG_ENEMY_BULLET_GONE, &gone, kMessageSize);
    runFrames(kTick);
    EXPECT_NE(warning(), nullptr);
}

TEST_F(LevelClockTest, TheWarningLastsThreeSecondsWithoutFiringOrHitsThenTheBossComes) {
    startEmptyLevel();
    runFrames(kTick * 61);
    ASSERT_NE(warning(), nullptr);
    PlaneFighter* tank = m_battle->getTank();
    runFrames(30);  // shells fired before the warning are gone by now
    const int hp = tank->getBlood();
    const std::size_t shells = m_battle->roster().tankBullets().size();
    addEnemyBullet(tank->getPosition(), 50);
    runFrames(kTick * 2);
    EXPECT_EQ(tank->getBlood(), hp);
    EXPECT_LE(m_battle->roster().tankBullets().size(), shells);
    EXPECT_FALSE(bossHere());
    m_battle->roster().enemyBullets().clear();

    runFrames(kTick / 2 + 2);
    ASSERT_TRUE(bossHere());
    EXPECT_EQ(warning(), nullptr);
    auto* boss = dynamic_cast<EnemyFighter*>(m_battle->getChildByTag(GameFightLayer::kBossTag));
    ASSERT_NE(boss, nullptr);
    const EnemyInfo info = m_battle->getEnemyInfo(2, 7);
    EXPECT_EQ(boss->getBlood(), info.blood);
    EXPECT_EQ(boss->getType(), EnemyFighter::kTypeBoss);
    EXPECT_EQ(boss->getBossType(), 7);
    EXPECT_TRUE(m_battle->roster().enemies().contains(boss));
    EXPECT_TRUE(m_battle->isScheduled(BattleHits::kStep));

    ASSERT_NE(m_battle->hud().bossHpBar(), nullptr);
    boss->changeBlood(-info.blood / 2);
    EXPECT_NEAR(m_battle->hud().bossHpBar()->getScaleX(), 0.5, 0.001);
}

TEST_F(LevelClockTest, PausingDuringTheWarningHoldsItsBlinkAndTheBossBackAlike) {
    startEmptyLevel();
    runFrames(kTick * 60);
    for (int frame = 0; frame < kTick * 2 && !warning(); ++frame) runFrames(1);
    engine::Node* shown = warning();
    ASSERT_NE(shown, nullptr);
    // Frames of the warning that ran after the one it appeared in: 3 s, whatever the pause.
    int running = 0;
    for (; running < kTick + 10; ++running) runFrames(1);
    m_battle->stopGameCallfun();
    const int opacity = shown->getOpacity();
    for (int frame = 0; frame < kTick * 5; ++frame) {
        runFrames(1);
        ASSERT_EQ(warning(), shown) << "frame " << frame << " under the menu";
        ASSERT_EQ(shown->getOpacity(), opacity) << "frame " << frame << " under the menu";
    }
    EXPECT_FALSE(bossHere());
    auto* menu = dynamic_cast<FightPauseLayer*>(m_battle->getChildByTag(GameFightLayer::kModalDialogTag));
    ASSERT_NE(menu, nullptr);
    m_battle->resumeAllChildrenActionAndSchedule();
    menu->removeFromParentAndCleanup(true);

    // The rest of the warning plays out, and the picture goes in the frame the boss comes.
    bool blinked = false;
    while (!bossHere() && running < kTick * 4) {
        EXPECT_EQ(warning(), shown);
        runFrames(1);
        ++running;
        blinked = blinked || shown->getOpacity() != opacity;
    }
    EXPECT_TRUE(blinked);
    EXPECT_EQ(running, kTick * 3);
    EXPECT_TRUE(bossHere());
    EXPECT_EQ(warning(), nullptr);
}

TEST_F(LevelClockTest, ALevelWithoutAKnownBossIsWonOnceTheSkyIsClear) {
    GameDataManager* profile = GameDataManager::shareInstance();
    startEmptyLevel(/*boss=*/42);
    runFrames(kTick * 61 + kTick * 3 + 5);
    EXPECT_FALSE(bossHere());
    auto* dialog = dynamic_cast<FightDialog*>(m_battle->getChildByTag(GameFightLayer::kModalDialogTag));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getType(), FIGHT_DIALOG_WIN);
    EXPECT_EQ(profile->getCurrentPass(), 2);
}

TEST_F(LevelClockTest, ProgressMovesOnOnlyFromTheCurrentLevel) {
    struct Case {
        int currentCopy, currentPass, copy, pass, nextCopy, nextPass;
    };
    const Case cases[] = {
        {1, 1, 1, 1, 1, 2},  // current level
        {1, 8, 1, 8, 2, 1},  // last level of the campaign: next campaign
        {2, 3, 1, 8, 2, 3},  // an earlier campaign replayed
        {2, 3, 1, 3, 2, 3},  // the same level of an earlier campaign
        {3, 8, 2, 8, 3, 8},  // the last level of an earlier campaign
        {2, 1, 1, 8, 2, 1},  // the campaign just finished, won again
        {1, 5, 1, 2, 1, 5},  // an earlier level replayed
        {3, 8, 3, 8, 4, 1},  // past the last campaign
    };
    GameDataManager* profile = GameDataManager::shareInstance();
    for (const Case& c : cases) {
        profile->setCurrentCopy(c.currentCopy);
        profile->setCurrentPass(c.currentPass);
        GameFightLayer* battle = GameFightLayer::create(level(c.copy, c.pass, {1}));
        ASSERT_NE(battle, nullptr);
        battle->refreshCopter();
        EXPECT_EQ(profile->getCurrentCopy(), c.nextCopy) << c.copy << "/" << c.pass;
        EXPECT_EQ(profile->getCurrentPass(), c.nextPass) << c.copy << "/" << c.pass;
    }
    runFrames(1);
}

}  // namespace
