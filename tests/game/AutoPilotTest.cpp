// The self-play pilot: where it puts the touch point, and that it is off without the flag.

#include "FightFlowTestSupport.h"
#include "battle/AutoPilot.h"

namespace {

using fightflow::FightFlowTest;

class AutoPilotTest : public FightFlowTest {
protected:
    AutoPilot m_pilot;
};

TEST_F(AutoPilotTest, IsNotRequestedWithoutTheApplicationFlag) {
    EXPECT_FALSE(AutoPilot::isRequested());
}

TEST_F(AutoPilotTest, AimsAtTheNearestAircraftInsideTheWindow) {
    m_pilot.steer(*m_battle);
    EXPECT_EQ(m_battle->getTouchPoint(), engine::Vec2(480, 320));  // an empty sky: straight up

    addEnemy(1, engine::Vec2(100, 500), 10);
    addEnemy(1, engine::Vec2(650, 450), 10);
    addEnemy(1, engine::Vec2(-30, 450), 10);  // still outside
    m_pilot.steer(*m_battle);
    EXPECT_EQ(m_battle->getTouchPoint(), engine::Vec2(650, 450));
}

TEST_F(AutoPilotTest, SidestepsABulletComingDownOnTheTank) {
    addEnemy(1, engine::Vec2(480, 500), 10);
    addEnemyBullet(m_tank->getPosition() + engine::Vec2(10, 100), 5);  // just right of the centre
    m_pilot.steer(*m_battle);
    EXPECT_LT(m_battle->getTouchPoint().x, m_tank->getPositionX());

    m_tank->setPositionX(30);                  // no room on the left: the other way
    addEnemyBullet(engine::Vec2(40, 200), 5);  // right of it, so away would be off the edge
    m_pilot.steer(*m_battle);
    EXPECT_GT(m_battle->getTouchPoint().x, 30);
}

}  // namespace
