// The battle as the receiver of the combat messages: what each code does to its lists.

#include "BattleTestSupport.h"
#include "combat/CombatCodes.h"
#include "combat/GameBullet.h"
#include "scene/Node.h"

namespace {

using battletest::BattleTest;

// Hands message codes straight to a running battle's onReceive and checks what ends up in its
// bullet lists and removal lists. SetUp starts the battle without waiting for the tank to arrive,
// and the tests reach it through m_battle. The first two tests step no frames, because they look
// at what onReceive does at once; the last one runs past the entrance to see queued removals
// carried out.
class MessageDispatchTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        m_battle = startBattle(/*arrive=*/false);
        ASSERT_NE(m_battle, nullptr);
    }

    static GameBullet* shell() { return GameBullet::create("bullet/tank_bullet1_01.png", 0, 0, 0); }

    GameFightLayer* m_battle = nullptr;
};

TEST_F(MessageDispatchTest, GoneMessagesQueueRemovalOnlyWithSizeFour) {
    struct Case {
        int code;
        int size;
        // A pointer to the battle's getter, so that one loop can check three different lists.
        const engine::RefArray<engine::Ref>& (GameFightLayer::*list)() const;
        bool queued;
    };
    const Case cases[] = {
        {MSG_TANK_BULLET_GONE, 4, &GameFightLayer::getTankBulletsToRemove, true},
        {MSG_TANK_BULLET_GONE, 8, &GameFightLayer::getTankBulletsToRemove, false},
        {MSG_ENEMY_GONE, 4, &GameFightLayer::getEnemiesToRemove, true},
        {MSG_ENEMY_GONE, 0, &GameFightLayer::getEnemiesToRemove, false},
        {MSG_ENEMY_BULLET_GONE, 4, &GameFightLayer::getEnemyBulletsToRemove, true},
        {MSG_ENEMY_BULLET_GONE, 3, &GameFightLayer::getEnemyBulletsToRemove, false},
    };
    for (const Case& c : cases) {
        // A plain node is enough, since the battle queues the object without asking for its kind.
        // The payload is the address of the pointer, not the object itself.
        engine::Ref* object = engine::Node::create();
        const std::size_t before = (m_battle->*c.list)().size();
        m_battle->onReceive(c.code, &object, c.size);
        EXPECT_EQ((m_battle->*c.list)().contains(object), c.queued)
            << "code " << c.code << " size " << c.size;
        // Catches an object queued twice, or something else queued by a refused message.
        EXPECT_EQ((m_battle->*c.list)().size(), before + (c.queued ? 1 : 0));
    }
}

TEST_F(MessageDispatchTest, FiredListsAreAdoptedUpToTheFirstNonBullet) {
    GameBullet* first = shell();
    GameBullet* afterIntruder = shell();
    engine::RefArray<engine::Ref> fired;
    fired.pushBack(first);
    // The intruder stands between two bullets: adoption that merely skipped it would also take
    // afterIntruder.
    fired.pushBack(engine::Node::create());
    fired.pushBack(afterIntruder);

    m_battle->onReceive(MSG_TANK_BULLETS_FIRED, &fired, 12345);  // size is not looked at
    EXPECT_EQ(first->getParent(), m_battle);
    EXPECT_EQ(first->getZOrder(), GameFightLayer::kTankBulletZOrder);
    EXPECT_EQ(first->getReceiver(), static_cast<GameReceiver*>(m_battle));
    EXPECT_TRUE(m_battle->getTankBullets().contains(first));
    EXPECT_EQ(afterIntruder->getParent(), nullptr);
    EXPECT_FALSE(m_battle->getTankBullets().contains(afterIntruder));

    GameBullet* enemyShot = shell();
    engine::RefArray<engine::Ref> enemyFired;
    enemyFired.pushBack(enemyShot);
    m_battle->onReceive(MSG_ENEMY_BULLETS_FIRED, &enemyFired, 4);
    EXPECT_EQ(enemyShot->getZOrder(), GameFightLayer::kEnemyBulletZOrder);
    EXPECT_TRUE(m_battle->getEnemyBullets().contains(enemyShot));
    EXPECT_FALSE(m_battle->getTankBullets().contains(enemyShot));

    // An empty list, a null payload and an unknown code must all leave both lists at their one
    // bullet.
    engine::RefArray<engine::Ref> empty;
    m_battle->onReceive(MSG_ENEMY_BULLETS_FIRED, &empty, 4);
    m_battle->onReceive(MSG_ENEMY_BULLETS_FIRED, nullptr, 4);
    m_battle->onReceive(99, &fired, 4);
    EXPECT_EQ(m_battle->getEnemyBullets().size(), 1u);
    EXPECT_EQ(m_battle->getTankBullets().size(), 1u);
}

TEST_F(MessageDispatchTest, RemovalsApplyAtTheStartOfTheNextFrame) {
    runFrames(kEntranceFrames);  // the frame step runs from the tank's arrival on
    GameBullet* bullet = shell();
    bullet->setBulletType(BULLET_TANK_SHELL);
    bullet->setPosition(300, 300);
    engine::RefArray<engine::Ref> fired;
    fired.pushBack(bullet);
    m_battle->onReceive(MSG_TANK_BULLETS_FIRED, &fired, 4);
    // The local list must not keep a reference, or the count of 1 at the end would be off.
    fired.clear();
    bullet->retain();  // to look at it after the battle lets go

    // The bullet leaves its parent at once, but its receiver only queues it, so until the next
    // frame it is in both lists.
    bullet->onDelete();
    EXPECT_EQ(bullet->getParent(), nullptr);
    EXPECT_TRUE(m_battle->getTankBullets().contains(bullet));
    EXPECT_TRUE(m_battle->getTankBulletsToRemove().contains(bullet));

    runFrames(1);
    EXPECT_FALSE(m_battle->getTankBullets().contains(bullet));
    EXPECT_TRUE(m_battle->getTankBulletsToRemove().empty());
    // The one reference left is the test's own retain.
    EXPECT_EQ(bullet->getReferenceCount(), 1u);
    bullet->release();
}

}  // namespace
