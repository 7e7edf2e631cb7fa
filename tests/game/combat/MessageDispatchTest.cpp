// The battle as the receiver of the combat messages: what each code does to its lists.

#include "combat/CombatCodes.h"
#include "combat/EnemyFighter.h"
#include "combat/GameBullet.h"
#include "combat/PlaneFighter.h"
#include "core/Node.h"
#include "game/BattleTestSupport.h"

namespace {

using battletest::BattleTest;

// The tests call onReceive directly, as a bullet or fighter would. The battle is started before
// the tank's arrival, when its frame step does not run yet, so queued removals stay in their lists
// and can be inspected.
class MessageDispatchTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        m_battle = startBattle(/*arrive=*/false);
        ASSERT_NE(m_battle, nullptr);
    }

    static GameBullet* shell() { return GameBullet::create("bullet/tank_bullet1_01.png", 0, 0, 0); }
    EnemyFighter* enemy() const { return EnemyFighter::create(1, 0, true, m_battle->getTank(), false); }

    GameFightLayer* m_battle = nullptr;
};

TEST_F(MessageDispatchTest, GoneMessagesQueueRemovalOnlyWithSizeFour) {
    struct Case {
        int code;
        int size;
        bool queued;
    };
    // Each code appears once with size 4 and once with another size. The object is valid both
    // times, so only the size can make the difference.
    const Case cases[] = {
        {MSG_TANK_BULLET_GONE, 4, true}, {MSG_TANK_BULLET_GONE, 8, false}, {MSG_ENEMY_GONE, 4, true},
        {MSG_ENEMY_GONE, 0, false},      {MSG_ENEMY_BULLET_GONE, 4, true}, {MSG_ENEMY_BULLET_GONE, 3, false},
    };
    const BattleRoster& roster = m_battle->roster();
    // The removal list a code queues into: whether it holds the object, and its size.
    auto removals = [&roster](int code, const engine::Ref* object) {
        if (code == MSG_ENEMY_GONE)
            return std::make_pair(roster.enemiesToRemove().contains(object), roster.enemiesToRemove().size());
        const BattleRoster::Bullets& list =
            code == MSG_TANK_BULLET_GONE ? roster.tankBulletsToRemove() : roster.enemyBulletsToRemove();
        return std::make_pair(list.contains(object), list.size());
    };
    for (const Case& c : cases) {
        // The message carries the address of an engine::Ref pointer, so the variable must have
        // exactly that type. The casts also give both branches of the choice one common type.
        engine::Ref* object = c.code == MSG_ENEMY_GONE ? static_cast<engine::Ref*>(enemy())
                                                       : static_cast<engine::Ref*>(shell());
        // The lists are not emptied between cases, so the size is compared with the one just
        // before the message and not with a fixed number.
        const std::size_t before = removals(c.code, object).second;
        m_battle->onReceive(c.code, &object, c.size);
        EXPECT_EQ(removals(c.code, object).first, c.queued) << "code " << c.code << " size " << c.size;
        EXPECT_EQ(removals(c.code, object).second, before + (c.queued ? 1 : 0));
    }
    // A gone message about something that is not of the list's kind queues nothing.
    engine::Ref* stranger = engine::Node::create();
    m_battle->onReceive(MSG_ENEMY_GONE, &stranger, 4);
    m_battle->onReceive(MSG_TANK_BULLET_GONE, &stranger, 4);
    EXPECT_FALSE(roster.enemiesToRemove().contains(stranger));
    EXPECT_FALSE(roster.tankBulletsToRemove().contains(stranger));
}

TEST_F(MessageDispatchTest, FiredListsAreAdoptedUpToTheFirstNonBullet) {
    GameBullet* first = shell();
    GameBullet* afterIntruder = shell();
    engine::RefArray<engine::Ref> fired;
    fired.pushBack(first);
    // A plain node in the middle ends the adoption: the bullet before it joins the battle, the one
    // after it gets neither a parent nor a place in the list.
    fired.pushBack(engine::Node::create());
    fired.pushBack(afterIntruder);

    m_battle->onReceive(MSG_TANK_BULLETS_FIRED, &fired, 12345);  // size is not looked at
    EXPECT_EQ(first->getParent(), m_battle);
    EXPECT_EQ(first->getZOrder(), GameFightLayer::kTankBulletZOrder);
    // Adoption makes the battle the bullet's receiver. Without that the bullet's later gone
    // message would not reach the battle, and it would stay listed after leaving the stage.
    EXPECT_EQ(first->getReceiver(), static_cast<GameReceiver*>(m_battle));
    EXPECT_TRUE(m_battle->roster().tankBullets().contains(first));
    EXPECT_EQ(afterIntruder->getParent(), nullptr);
    EXPECT_FALSE(m_battle->roster().tankBullets().contains(afterIntruder));

    GameBullet* enemyShot = shell();
    engine::RefArray<engine::Ref> enemyFired;
    enemyFired.pushBack(enemyShot);
    // The code picks both the list and the drawing order. The same kind of shell lands among the
    // enemy bullets here.
    m_battle->onReceive(MSG_ENEMY_BULLETS_FIRED, &enemyFired, 4);
    EXPECT_EQ(enemyShot->getZOrder(), GameFightLayer::kEnemyBulletZOrder);
    EXPECT_TRUE(m_battle->roster().enemyBullets().contains(enemyShot));
    EXPECT_FALSE(m_battle->roster().tankBullets().contains(enemyShot));

    // An empty list, a null pointer and an unknown code must all change nothing. The list sent
    // with code 99 does hold bullets, so the code alone has to stop it.
    engine::RefArray<engine::Ref> empty;
    m_battle->onReceive(MSG_ENEMY_BULLETS_FIRED, &empty, 4);
    m_battle->onReceive(MSG_ENEMY_BULLETS_FIRED, nullptr, 4);
    m_battle->onReceive(99, &fired, 4);
    EXPECT_EQ(m_battle->roster().enemyBullets().size(), 1u);
    EXPECT_EQ(m_battle->roster().tankBullets().size(), 1u);
}

TEST_F(MessageDispatchTest, RemovalsApplyAtTheStartOfTheNextFrame) {
    runFrames(kEntranceFrames);  // the frame step runs from the tank's arrival on
    GameBullet* bullet = shell();
    // The type decides which gone message onDelete sends, and so which removal list the bullet is
    // queued in.
    bullet->setBulletType(BULLET_TANK_SHELL);
    bullet->setPosition(300, 300);
    engine::RefArray<engine::Ref> fired;
    fired.pushBack(bullet);
    m_battle->onReceive(MSG_TANK_BULLETS_FIRED, &fired, 4);
    // The local list holds a reference of its own. It is dropped here so that the count at the end
    // shows only what the battle still keeps.
    fired.clear();
    bullet->retain();  // to look at it after the battle lets go

    // Ending the bullet takes it off the stage at once but only queues it for removal. Until the
    // next frame it is in the battle's bullet list and in the removal list at the same time, so
    // code that walks the bullet list can meet a bullet without a parent.
    bullet->onDelete();
    EXPECT_EQ(bullet->getParent(), nullptr);
    EXPECT_TRUE(m_battle->roster().tankBullets().contains(bullet));
    EXPECT_TRUE(m_battle->roster().tankBulletsToRemove().contains(bullet));

    runFrames(1);
    EXPECT_FALSE(m_battle->roster().tankBullets().contains(bullet));
    EXPECT_TRUE(m_battle->roster().tankBulletsToRemove().empty());
    // The one reference left is the test's own, which means that the stage, the bullet list and
    // the removal list have all let go.
    EXPECT_EQ(bullet->getReferenceCount(), 1u);
    bullet->release();
}

}  // namespace
