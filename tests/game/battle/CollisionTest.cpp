// The battle's four collision passes and what follows from them: damage, sparks, the tank's
// hit reaction and HP, defeat, kills with coins and pickups, the boss's fall and shower.

#include <algorithm>
#include <functional>
#include <vector>

#include "battle/FightDialog.h"
#include "battle/FightOverRewardLayer.h"
#include "game/FightFlowTestSupport.h"

namespace {

using fightflow::FightFlowTest;

// Runs single collision passes with hitFun(0) and lets time pass with runFrames(), which separates
// what a touch does at once from what follows later. Fighters, bullets and pickups are placed by
// hand where they should or should not meet. Spent fighters and bullets go into the roster's
// removal lists and may stay in the fight's own lists until the next frame, so a pass repeated
// before then must not count them twice. Harm to the tank lands a little after the touch, and
// defeat follows from there; the boss's end leads through its coins to the victory.
class CollisionTest : public FightFlowTest {
protected:
    // Null both when no dialog is open and when the child under that tag is of another type, such
    // as the pause menu, so a null result alone does not prove that the fight is running.
    FightDialog* resultDialog() const {
        return dynamic_cast<FightDialog*>(m_battle->getChildByTag(GameFightLayer::kModalDialogTag));
    }
    // The HP change follows 0.1 s after the hit.
    static void letHitLand() { runFrames(8); }
};

TEST_F(CollisionTest, EveryTouchingTankBulletSparksVanishesAndDamagesByItsKind) {
    GameDataManager::shareInstance()->addEquipForId(5);
    const int missile = GameDataManager::shareInstance()->getDaoDanAttact();
    // With a missile damage of 0 the sum below would hold even if missiles did nothing.
    ASSERT_GT(missile, 0);
    const engine::Vec2 at(300, 400);
    EnemyFighter* enemy = addEnemy(1, at, 1000);
    // All four overlap the enemy in the same pass: two default shells, a missile and a kind that
    // is no tank shell. The last takes no blood, yet it sparks and vanishes like the others, hence
    // four sparks below.
    GameBullet* bullets[] = {addTankBullet(at), addTankBullet(at), addTankBullet(at, BULLET_TANK_MISSILE),
                             addTankBullet(at, BULLET_ENEMY)};
    GameBullet* away = addTankBullet(engine::Vec2(800, 400));

    m_battle->hitFun(0);
    EXPECT_EQ(enemy->getBlood(), 1000 - 2 * kAttack - missile);  // other kinds do no damage
    for (GameBullet* bullet : bullets) {
        // Leaving the scene and leaving the roster are separate steps: the node is detached at
        // once, while the bullet is only marked for removal from the list.
        EXPECT_EQ(bullet->getParent(), nullptr);
        EXPECT_TRUE(m_battle->roster().tankBulletsToRemove().contains(bullet));
    }
    EXPECT_EQ(away->getParent(), m_battle);
    EXPECT_EQ(childrenShowing("effect/shouji.png"), 4);
    EXPECT_TRUE(m_battle->hasChild(enemy));
    EXPECT_EQ(m_battle->getComboCount(), 0);

    // Three frames fall inside the tint; twelve more, 0.25 s in all, outlast both the tint and the
    // sparks.
    runFrames(3);
    EXPECT_NE(enemy->getFighterSprite()->getColor().g, 255);  // tinted red
    runFrames(12);
    EXPECT_EQ(childrenShowing("effect/shouji.png"), 0);
    EXPECT_EQ(enemy->getFighterSprite()->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(CollisionTest, KillByTheLastOfSeveralShellsDiesThisFrameWithTwoCoins) {
    const engine::Vec2 at(300, 400);
    EnemyFighter* enemy = addEnemy(1, at, 250);
    for (int i = 0; i < 3; ++i) addTankBullet(at);

    m_battle->hitFun(0);
    EXPECT_FALSE(m_battle->hasChild(enemy));
    EXPECT_TRUE(m_battle->roster().enemiesToRemove().contains(enemy));
    EXPECT_EQ(m_battle->getComboCount(), 1);
    EXPECT_EQ(effectsPlayed("sound/baozha1.mp3"), 1);
    EXPECT_EQ(coinsInFlight(), 2);
    EXPECT_EQ(m_battle->getDropCount(), 0);  // only kind 6 leaves pickups

    // A wreck in the list until the next frame does not die twice.
    m_battle->hitFun(0);
    EXPECT_EQ(m_battle->getComboCount(), 1);

    // Gold is counted when a coin reaches the icon, not at the kill, so the total and the label
    // are read only after the whole trip of about 180 frames.
    runFrames(framesFor(3.0f) + 2);  // 2 s at rest, 1 s to the icon
    EXPECT_EQ(coinsInFlight(), 0);
    EXPECT_EQ(m_battle->getGold(), 2);
    EXPECT_EQ(m_battle->hud().goldLabel()->getString(), "2");
    EXPECT_EQ(effectsPlayed("sound/gold.mp3"), 2);
}

TEST_F(CollisionTest, RammingEnemyLeavesTheFightAndHurtsAfterTheBar) {
    // Zero blood is enough for the next pass to count a kill, with no bullet near. It raises the
    // combo to 1, so that the reset by the rammer can be seen.
    EnemyFighter* shotDown = addEnemy(1, engine::Vec2(300, 400), 0);
    m_battle->hitFun(0);
    ASSERT_EQ(m_battle->getComboCount(), 1);

    // Of the last two numbers, 50 is the enemy's blood and 40 the harm it does by ramming: 1000 -
    // 40 = 960, and the bar shrinks to 960 / 1000 = 0.96.
    EnemyFighter* rammer = addEnemy(1, m_tank->getPosition(), 50, 40);
    m_battle->hitFun(0);
    EXPECT_TRUE(m_battle->roster().enemiesToRemove().contains(rammer));
    EXPECT_TRUE(m_battle->hasChild(rammer));  // left to its own course
    EXPECT_EQ(m_battle->getComboCount(), 0);
    EXPECT_EQ(m_tank->getBlood(), 1000);  // not yet
    // The tank does not become invincible in the pass itself, which is why a second hit in the
    // same frame still has its effect.
    EXPECT_FALSE(m_battle->isInvincible());
    EXPECT_EQ(effectsPlayed("sound/baozha0.wav"), 1);

    // Eight frames are about 0.133 s, a little more than the 0.1 s delay, and still well within
    // the blink.
    letHitLand();
    EXPECT_EQ(m_tank->getBlood(), 960);
    EXPECT_FLOAT_EQ(m_battle->hud().hpBar()->getScaleX(), 0.96f);
    EXPECT_TRUE(m_battle->isInvincible());

    // While blinking, a second rammer is dropped from the fight without doing harm.
    EnemyFighter* second = addEnemy(2, m_tank->getPosition(), 50, 40);
    m_battle->hitFun(0);
    EXPECT_TRUE(m_battle->roster().enemiesToRemove().contains(second));
    letHitLand();
    EXPECT_EQ(m_tank->getBlood(), 960);
    runFrames(framesFor(1.0f));
    EXPECT_FALSE(m_battle->isInvincible());
    EXPECT_TRUE(m_tank->isVisible());
    (void)shotDown;
}

TEST_F(CollisionTest, ShieldOrBlinkingStopsTheHarmOfABulletOrARammerButBothStillGo) {
    for (const bool rammer : {false, true}) {
        for (const bool shielded : {true, false}) {
            SCOPED_TRACE(std::string(rammer ? "rammer, " : "bullet, ") +
                         (shielded ? "shielded" : "invincible"));
            if (shielded) m_tank->shield();
            if (!shielded) m_battle->setIsAttacting();
            engine::Node* harm = nullptr;
            if (rammer) {
                EnemyFighter* enemy = addEnemy(1, m_tank->getPosition(), 50, 40);
                m_battle->hitFun(0);
                EXPECT_TRUE(m_battle->roster().enemiesToRemove().contains(enemy));
                harm = enemy;
            } else {
                GameBullet* bullet = addEnemyBullet(m_tank->getPosition(), 50);
                m_battle->hitFun(0);
                EXPECT_EQ(bullet->getParent(), nullptr);
                EXPECT_TRUE(m_battle->roster().enemyBulletsToRemove().contains(bullet));
                harm = bullet;
            }
            EXPECT_EQ(effectsPlayed("sound/baozha0.wav"), 0) << "no explosion on the tank";
            // Checked before any frame runs: a hit would already have queued its actions here, so
            // a count of zero shows that none was started rather than that it has finished.
            EXPECT_EQ(m_battle->numberOfRunningActions(), 0u);  // no shake, no delayed HP change
            EXPECT_EQ(m_tank->numberOfRunningActions(), 0u);    // no blink
            letHitLand();
            EXPECT_EQ(m_tank->getBlood(), 1000);
            EXPECT_FLOAT_EQ(m_battle->hud().hpBar()->getScaleX(), 1.f);
            // The next frame drops it from the fight; a rammer flying on harms no more.
            runFrames(1);
            // The second pass runs with the protection still on, so it shows that nothing was held
            // back to land later.
            m_battle->hitFun(0);
            letHitLand();
            EXPECT_EQ(m_tank->getBlood(), 1000);
            // A spent rammer stays a child of the battle, unlike a burst bullet, so it is taken
            // away by hand before the next case puts something else on the same spot.
            if (rammer) harm->removeFromParentAndCleanup(true);
            // The four cases share one battle and one tank, so each ends its own protection with
            // the matching call.
            if (shielded) m_tank->unShield();
            if (!shielded) m_battle->setIsAttacting();
        }
    }
}

TEST_F(CollisionTest, EnemyBulletsBurstAtTheGroundBesideTheTank) {
    // 200 points to the side but level with the tank: it misses the tank and meets the ground. The
    // one called high stays in the air, and the bolt bursts without a sound, so one explosion is
    // heard.
    GameBullet* beside = addEnemyBullet(m_tank->getPosition() + engine::Vec2(200, 0), 50);
    GameBullet* high = addEnemyBullet(engine::Vec2(680, 300), 50);
    GameBullet* bolt = addEnemyBullet(m_tank->getPosition() + engine::Vec2(-200, -10), 50, BULLET_LIGHTNING);
    m_battle->hitFun(0);
    EXPECT_EQ(beside->getParent(), nullptr);
    EXPECT_TRUE(m_battle->roster().enemyBulletsToRemove().contains(beside));
    EXPECT_EQ(effectsPlayed("sound/baozha0.wav"), 1);
    EXPECT_EQ(high->getParent(), m_battle);
    EXPECT_EQ(bolt->getParent(), m_battle);  // a bolt ends by itself
    letHitLand();
    EXPECT_EQ(m_tank->getBlood(), 1000);
}

TEST_F(CollisionTest, TwoBulletsInOneFrameTheOneProcessedLastDecides) {
    struct Case {
        int first, second, hp;
    };
    // Both orders are needed. From 1000, 10 then 30 gives 970 and 30 then 10 gives 990, which
    // rules out a sum (960) as well as the larger hit winning.
    for (const Case& c : {Case{10, 30, 970}, Case{30, 10, 990}}) {
        m_tank->setBlood(1000);
        addEnemyBullet(m_tank->getPosition(), c.first);
        addEnemyBullet(m_tank->getPosition(), c.second);
        m_battle->hitFun(0);
        EXPECT_EQ(m_tank->numberOfRunningActions(), 1u);  // one blink sequence
        letHitLand();
        EXPECT_EQ(m_tank->getBlood(), c.hp);
        runFrames(framesFor(1.0f));
        // A tank still invincible here would shrug off the bullets of the next case.
        ASSERT_FALSE(m_battle->isInvincible());
        m_battle->update(0);  // apply the removals
    }
}

TEST_F(CollisionTest, LightningHurtsOnceAndIsLeftToEndItself) {
    GameBullet* bolt = addEnemyBullet(m_tank->getPosition(), 25, BULLET_LIGHTNING);
    m_battle->hitFun(0);
    EXPECT_EQ(bolt->getParent(), m_battle);
    EXPECT_TRUE(m_battle->roster().enemyBulletsToRemove().contains(bolt));
    EXPECT_EQ(effectsPlayed("sound/baozha0.wav"), 0);
    m_battle->setIsAttacting();  // as if the blink were over while the bolt is still listed
    m_battle->hitFun(0);
    m_battle->setIsAttacting();
    letHitLand();
    // 1000 - 25: the second pass, made while the bolt still overlaps the tank, takes nothing more.
    EXPECT_EQ(m_tank->getBlood(), 975);
}

TEST_F(CollisionTest, OnlyWaveScoutsDropPickupsAndAtMostFivePerBattle) {
    // Each of these two fails one condition for a pickup: the first has the right kind but cannot
    // shoot, the second can shoot but is of another kind.
    addEnemy(6, engine::Vec2(100, 400), 0, 0, /*canShoot=*/false);  // a rampage scout
    addEnemy(1, engine::Vec2(150, 400), 0, 0, /*canShoot=*/true);
    m_battle->hitFun(0);
    EXPECT_EQ(m_battle->getDropCount(), 0);

    for (int i = 0; i < 6; ++i) {
        addEnemy(6, engine::Vec2(200 + 60 * i, 400), 0, 0, /*canShoot=*/true);
        m_battle->hitFun(0);
        // One kill per pass makes the count rise in step up to the cap: the fifth kill gives 5,
        // and the sixth gives min(6, 5) = 5.
        EXPECT_EQ(m_battle->getDropCount(), std::min(i + 1, GameFightLayer::kMaxDrops));
    }
    EXPECT_EQ(m_battle->roster().drops().size(), 5u);
    // Pickups fall to just below the tank's row and rest there.
    runFrames(framesFor(2.0f));
    for (const DropGoods* goods : m_battle->roster().drops())
        EXPECT_FLOAT_EQ(goods->getPositionY(), GameFightLayer::kTankRowY - 5);
}

TEST_F(CollisionTest, APickupIsCollectedOnce) {
    GameDataManager* profile = GameDataManager::shareInstance();
    const int bombs = profile->getBoombNum();
    DropGoods* bomb = addPickup(GOODS_BOMB, m_tank->getPosition());
    DropGoods* gone = addPickup(GOODS_BOMB, m_tank->getPosition());
    // The pass must look at the parent as well as the list: counting this one too would give two
    // bombs instead of one.
    gone->removeFromParent();  // still listed but no longer in the battle

    m_battle->hitFun(0);
    m_battle->hitFun(0);
    // One more, after two passes over two listed pickups: neither the repeat nor the detached one
    // counts.
    EXPECT_EQ(profile->getBoombNum(), bombs + 1);
    EXPECT_EQ(bomb->getParent(), nullptr);
    EXPECT_FALSE(m_battle->roster().drops().contains(bomb));
    EXPECT_EQ(effectsPlayed("sound/gold.mp3"), 1);
}

TEST_F(CollisionTest, ShieldPickupLastsFiveSecondsFromTheFirstPickup) {
    m_battle->tankGetBuff(GOODS_SHIELD);
    EXPECT_TRUE(m_tank->isShielded());
    runFrames(framesFor(2.0f));
    m_battle->tankGetBuff(GOODS_SHIELD);  // a second, independent timer
    // 2 s + 3 s brings the clock just past 5 s. The second pickup came at 2 s, and its own five
    // seconds would last until 7 s, so the shield being off here shows that it does not extend the
    // first.
    runFrames(framesFor(3.0f) + 2);
    EXPECT_FALSE(m_tank->isShielded());
}

TEST_F(CollisionTest, AHitThatLeavesOneHitPointIsSurvived) {
    // One point more than the hit takes, the smallest amount that must not end the battle.
    m_tank->setBlood(51);
    addEnemyBullet(m_tank->getPosition(), 50);
    m_battle->hitFun(0);
    letHitLand();
    EXPECT_EQ(m_tank->getBlood(), 1);
    EXPECT_EQ(resultDialog(), nullptr);
    EXPECT_GT(m_battle->hud().hpBar()->getScaleX(), 0.f);
}

TEST_F(CollisionTest, LethalHitsFreezeTheFightUnderOneDefeatDialog) {
    m_tank->setBlood(30);
    addEnemyBullet(m_tank->getPosition(), 50);
    // Either hit alone would kill. The later one decides, and 30 - 40 = -10 is held at 0, so
    // neither the HP nor the bar goes below empty.
    addEnemyBullet(m_tank->getPosition(), 40);
    m_battle->hitFun(0);
    letHitLand();
    EXPECT_EQ(m_tank->getBlood(), 0);
    EXPECT_FLOAT_EQ(m_battle->hud().hpBar()->getScaleX(), 0.f);
    ASSERT_NE(resultDialog(), nullptr);
    EXPECT_EQ(resultDialog()->getType(), FIGHT_DIALOG_LOSE);
    EXPECT_EQ(resultDialog()->getZOrder(), GameFightLayer::kDialogZOrder);
    // A lookup by tag yields one child even if several share the tag, so the dialogs are counted
    // by type.
    int dialogs = 0;
    for (engine::Node* child : m_battle->getChildren()) dialogs += dynamic_cast<FightDialog*>(child) ? 1 : 0;
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(GameDataManager::shareInstance()->getUserGold(), 0);
}

TEST_F(CollisionTest, AHitTankBlinksSixTimesWithinASecondThenShowsSteadily) {
    addEnemyBullet(m_tank->getPosition(), 10);
    m_battle->hitFun(0);
    int blinks = 0;
    int hiddenFrames = 0;
    bool wasVisible = true;
    // 90 frames are 1.5 s, half a second longer than the blink, so an extra blink or a tank left
    // hidden would show.
    for (int frame = 0; frame < 90; ++frame) {
        runFrames(1);
        const bool visible = m_tank->isVisible();
        if (!visible) ++hiddenFrames;
        // Counts only the change from shown to hidden, so a blink lasting several frames counts
        // once. Six blinks of 10 frames, hidden for 5 of them, make the 30 hidden frames expected
        // below.
        if (wasVisible && !visible) ++blinks;
        wasVisible = visible;
    }
    EXPECT_EQ(blinks, 6);
    // Half of each sixth of a second hidden.
    EXPECT_NEAR(hiddenFrames, 30, 2);
    EXPECT_TRUE(m_tank->isVisible());
    EXPECT_FALSE(m_battle->isInvincible());
}

TEST_F(CollisionTest, AHitShakesTheScreenForAboutASixthOfASecondThenItIsAtRest) {
    addEnemyBullet(m_tank->getPosition(), 10);
    m_battle->hitFun(0);
    int offCentre = 0;
    for (int frame = 0; frame < 30; ++frame) {
        runFrames(1);
        if (m_battle->getPosition() != engine::Vec2(0, 0)) ++offCentre;
    }
    // 17 moves of 0.01 s: the last lands in frame 11 (0.183 s).
    EXPECT_EQ(offCentre, 10);
    EXPECT_EQ(m_battle->getPosition(), engine::Vec2(0, 0));
}

TEST_F(CollisionTest, FreezingForADialogEndsARunningShakeAtRest) {
    struct Case {
        const char* name;
        int hpBefore;  // a hit of 50 from this HP
        std::function<void()> freeze;
        std::function<void()> unfreeze;
    };
    // The lambdas read m_battle when they are called, not when this table is built, so they act on
    // the battle that the loop starts for their case.
    const Case cases[] = {
        {"pause menu", 1000, [&] { m_battle->stopGameCallfun(); },
         [&] {
             m_battle->resumeAllChildrenActionAndSchedule();
             m_battle->removeChildByTag(GameFightLayer::kModalDialogTag, true);
         }},
        {"bomb question", 1000,
         [&] {
             // With a bomb in stock the button would set it off instead of opening the question.
             GameDataManager::shareInstance()->setBoombNum(0);
             press(GameFightLayer::kBombButtonId);
         },
         [&] { m_battle->cancelBuyBoomb(nullptr); }},
        {"defeat", 30, [] { runFrames(5); }, nullptr},  // the defeat dialog opens as the HP lands
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_battle = startLevel(level(1, 1, {1}), /*arrive=*/false);
        m_tank = m_battle->getTank();
        // Actions still running on the tank could carry it away from the place set next, and the
        // bullet would then miss.
        m_tank->stopAllActions();
        m_tank->setPosition(480, GameFightLayer::kTankRowY);
        m_tank->setBlood(c.hpBefore);
        runFrames(kEntranceFrames);
        addEnemyBullet(m_tank->getPosition(), 50);
        m_battle->hitFun(0);
        // 0.05 s: inside the shake of 0.17 s and before the HP change at 0.1 s. The defeat case
        // adds five frames, which takes it past that change.
        runFrames(3);
        ASSERT_NE(m_battle->getPosition(), engine::Vec2(0, 0));  // mid-shake
        c.freeze();
        ASSERT_NE(m_battle->getChildByTag(GameFightLayer::kModalDialogTag), nullptr);
        EXPECT_EQ(m_battle->getPosition(), engine::Vec2(0, 0));
        // The defeat case has no way back and leaves this empty; calling an empty std::function
        // would throw.
        if (c.unfreeze) c.unfreeze();
        // 20 frames are 0.33 s, longer than what was left of the shake, so a shake that had only
        // been paused would show itself here.
        runFrames(20);
        EXPECT_EQ(m_battle->getPosition(), engine::Vec2(0, 0));  // and no rest of the shake after
    }
}

TEST_F(CollisionTest, BossFallsThenExplodesIntoItsShowerAndTheVictoryFollows) {
    GameDataManager* profile = GameDataManager::shareInstance();
    const int goldBefore = profile->getUserGold();
    m_battle->bossComeCallFun();
    auto* boss = dynamic_cast<EnemyFighter*>(m_battle->getChildByTag(GameFightLayer::kBossTag));
    ASSERT_NE(boss, nullptr);
    boss->setPosition(400, 450);
    boss->setBlood(0);
    runFrames(1);
    // The next level is unlocked as soon as the boss is beaten, before its fall, the coins and the
    // dialog.
    EXPECT_EQ(profile->getCurrentPass(), 2);
    EXPECT_TRUE(m_battle->hasChild(boss));  // falls first

    int frames = 1;
    // The limit of 200 frames keeps a boss that never goes away from hanging the test; the check
    // after the loop then fails.
    while (m_battle->getChildByTag(GameFightLayer::kBossTag) && frames < 200) {
        runFrames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, framesFor(1.0f), 2);
    EXPECT_EQ(coinsInFlight(), GameFightLayer::bossCoinCount(1, 1));

    // Together with the four frames run further down, this brackets the opening of the dialog: not
    // yet 3 frames before 4.5 s, but there by 1 frame after it.
    runFrames(framesFor(4.5f) - 3);
    EXPECT_EQ(resultDialog(), nullptr);
    // The longest trip, that of the first coin, is 0.8 s of burst, 2 s of rest and 1 s of flight:
    // 3.8 s, well before the 4.5 s. Each coin pays 1.
    EXPECT_EQ(m_battle->getGold(), 50);  // every coin is home before the victory
    runFrames(4);
    ASSERT_NE(resultDialog(), nullptr);
    EXPECT_EQ(resultDialog()->getType(), FIGHT_DIALOG_WIN);
    EXPECT_EQ(resultDialog()->getValue(), 50);
    // The battle's own gold reaches the profile with the victory.
    EXPECT_EQ(profile->getUserGold(), goldBefore + 50);
    bool reward = false;
    for (engine::Node* child : m_battle->getChildren())
        reward = reward ||
                 (dynamic_cast<FightOverRewardLayer*>(child) && child->getZOrder() == GameLayer::kTopZOrder);
    EXPECT_TRUE(reward);
}

TEST_F(CollisionTest, ShowerCoinsBurstOutwardWithinTwiceTheBossWidthAndRestWhereTheyLand) {
    const engine::Vec2 at(480, 450);
    const float width = 150;
    m_battle->showerCoins(at, width, 40);
    std::vector<engine::Node*> coins;
    // The coins are told apart only by their z-order, which the tank shares, so the tank has to be
    // left out.
    for (engine::Node* child : m_battle->getChildren())
        if (child->getZOrder() == GameFightLayer::kTankZOrder && child != m_tank) coins.push_back(child);
    ASSERT_EQ(coins.size(), 40u);
    float left = at.x, right = at.x;
    int outside = 0;
    // The burst takes 0.8 s: each coin travels between the boss and its landing point, never past
    // either side of the spread; then the coins rest where they landed.
    for (int frame = 0; frame < framesFor(0.8f); ++frame) {
        runFrames(1);
        for (engine::Node* coin : coins) {
            const float x = coin->getPositionX();
            // With the boss at x = 480 and a width of 150 the coins may range from 330 to 630;
            // half a point is allowed for rounding.
            if (x < at.x - width - 0.5f || x > at.x + width + 0.5f) ++outside;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    EXPECT_EQ(outside, 0) << "coin positions beyond the spread, over all frames";
    // The spread must pass 0.6 * 150 = 90 points on each side, below 390 and above 570, since no
    // coin need land exactly at the limit.
    EXPECT_LT(left, at.x - width * 0.6f) << "the coins spread to both sides";
    EXPECT_GT(right, at.x + width * 0.6f);
    std::vector<engine::Vec2> landed;
    int offBand = 0;
    for (engine::Node* coin : coins) {
        landed.push_back(coin->getPosition());
        // They land in a band from 50 points below the boss to 10 above.
        if (coin->getPositionY() <= at.y - 50.5f || coin->getPositionY() > at.y + 10.5f) ++offBand;
    }
    EXPECT_EQ(offBand, 0);
    // Even the last of the 40 coins rests for 2 - 0.01 * 39 = 1.61 s, so after half a second none
    // has set off for the icon and the positions must match exactly.
    runFrames(framesFor(0.5f));
    for (std::size_t i = 0; i < coins.size(); ++i) EXPECT_EQ(coins[i]->getPosition(), landed[i]) << i;
}

TEST(BossCoinCount, ByCampaignAndLevelWithTheLastRowBeyondTheTable) {
    struct Case {
        int copy, pass, coins;
    };
    // Copy 4 still gets an amount of its own, 120, and copy 0 gets the same 50 as copy 1, so
    // neither end of the range leaves a boss without coins.
    const Case cases[] = {{1, 1, 50}, {3, 8, 260}, {2, 4, 116}, {4, 1, 120}, {0, 1, 50}};
    for (const Case& c : cases) EXPECT_EQ(GameFightLayer::bossCoinCount(c.copy, c.pass), c.coins) << c.copy;
}

}  // namespace
