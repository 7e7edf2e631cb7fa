// The bomb button: setting a bomb off, and buying one for 1000 gold when none is left.

#include "game/FightFlowTestSupport.h"
#include "ui/GameTipDialog.h"

namespace {

using fightflow::FightFlowTest;

class BombTest : public FightFlowTest {
protected:
    bool wavesRun() const { return m_battle->isScheduled(BattleWaves::kSpawnStep); }
    GameTipDialog* question() const {
        return dynamic_cast<GameTipDialog*>(m_battle->getChildByTag(GameFightLayer::kModalDialogTag));
    }
};

TEST_F(BombTest, ABombHitsEveryEnemyBurstsEveryBulletAndPausesTheWavesForOneSecond) {
    m_battle = startLevel(level(1, 1, {3}), /*arrive=*/true);
    GameDataManager* profile = GameDataManager::shareInstance();
    profile->setBoombNum(3);
    EnemyFighter* weak = addEnemy(1, engine::Vec2(200, 500), 5000);
    EnemyFighter* strong = addEnemy(1, engine::Vec2(700, 500), 5001);
    GameBullet* bullet = addEnemyBullet(engine::Vec2(300, 400), 10);
    GameBullet* bolt = addEnemyBullet(engine::Vec2(600, 400), 10, BULLET_LIGHTNING);
    ASSERT_TRUE(wavesRun());

    press(GameFightLayer::kBombButtonId);
    EXPECT_EQ(profile->getBoombNum(), 2);
    EXPECT_EQ(weak->getBlood(), 0);
    EXPECT_EQ(strong->getBlood(), 1);
    EXPECT_EQ(bullet->getParent(), nullptr);
    EXPECT_EQ(bolt->getParent(), m_battle);  // bursts but ends by itself
    EXPECT_TRUE(m_battle->roster().enemyBulletsToRemove().contains(bolt));
    EXPECT_FALSE(wavesRun());
    EXPECT_GT(m_battle->numberOfRunningActions(), 0u);  // the shake
    EXPECT_EQ(effectsPlayed("sound/baozha1.mp3"), 1);

    runFrames(1);
    EXPECT_EQ(m_battle->hud().bombLabel()->getString(), "2");
    EXPECT_FALSE(m_battle->hasChild(weak));  // died in the next pass
    EXPECT_TRUE(m_battle->hasChild(strong));

    // The next wave enemy: waves back after 1.0 s, then their 0.8 s.
    // Held, so that no newcomer can reuse the address of one that has gone.
    const BattleRoster::Enemies seen = m_battle->roster().enemies();
    auto newcomer = [&] {
        for (EnemyFighter* enemy : m_battle->roster().enemies())
            if (!seen.contains(enemy)) return true;
        return false;
    };
    int frames = 1;
    while (!newcomer() && frames < 200) {
        runFrames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, framesFor(1.8f), 2);
}

TEST_F(BombTest, AfterTheClockRanOutABombBringsNoWavesBack) {
    m_battle = startLevel(level(1, 1, {}), /*arrive=*/true);
    GameDataManager::shareInstance()->setBoombNum(1);
    runFrames(60 * 60 + 10);
    ASSERT_EQ(m_battle->waves().timeLeft(), 0);
    press(GameFightLayer::kBombButtonId);
    runFrames(framesFor(2.0f));
    EXPECT_FALSE(wavesRun());
}

TEST_F(BombTest, WithoutBombsTheButtonAsksToBuyOneForAThousandGold) {
    struct Case {
        bool confirm;
        int gold, goldAfter, bombsAfter;
    };
    const Case cases[] = {
        {true, 1000, 0, 1}, {true, 2500, 1500, 1}, {true, 999, 999, 0}, {false, 5000, 5000, 0}};
    GameDataManager* profile = GameDataManager::shareInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        profile->setBoombNum(0);
        profile->setUserGold(c.gold);
        EnemyFighter* enemy = addEnemy(1, engine::Vec2(200, 500), 100);
        press(GameFightLayer::kBombButtonId);
        ASSERT_NE(question(), nullptr);
        EXPECT_EQ(question()->getZOrder(), GameFightLayer::kDialogZOrder);
        EXPECT_TRUE(isFrozen());
        question()->removeFromParentAndCleanup(true);  // as its buttons do, before the answer
        if (c.confirm) {
            m_battle->buyBoombCallBack(nullptr);
        } else {
            m_battle->cancelBuyBoomb(nullptr);
        }
        EXPECT_FALSE(isFrozen());
        EXPECT_EQ(profile->getUserGold(), c.goldAfter);
        EXPECT_EQ(profile->getBoombNum(), c.bombsAfter);
        EXPECT_EQ(enemy->getBlood(), 100);  // buying does not set it off
    }
}

}  // namespace
