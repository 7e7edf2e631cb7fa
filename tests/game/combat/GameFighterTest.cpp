// The fighter base: the hit box and the hit points that never go negative.

#include "combat/GameFighter.h"
#include "game/BattleTestSupport.h"

namespace {

using battletest::BattleTest;

// The fighters here are never put on a stage, so the hit box has to come from the fighter's own
// position, size and scale.
class GameFighterTest : public BattleTest {};

TEST_F(GameFighterTest, HitBoxIsTheCentreHalfInTheParentsSpace) {
    GameFighter* fighter = GameFighter::create("tank/tank_a01.png");
    ASSERT_NE(fighter, nullptr);
    ASSERT_NE(fighter->getFighterSprite(), nullptr);
    EXPECT_EQ(fighter->getContentSize(), fighter->getFighterSprite()->getContentSize());
    // A fixed size keeps the numbers independent of the picture. Half of 100 by 60 is 50 by 30,
    // which around (200, 300) gives 175 to 225 and 285 to 315.
    fighter->setContentSize(engine::Size(100, 60));
    fighter->setPosition(200, 300);
    engine::Rect box = fighter->hitBox();
    EXPECT_FLOAT_EQ(box.minX(), 175);
    EXPECT_FLOAT_EQ(box.maxX(), 225);
    EXPECT_FLOAT_EQ(box.minY(), 285);
    EXPECT_FLOAT_EQ(box.maxY(), 315);

    // The centre half is 50 wide, and the scale's size of 2 makes it 100, so 150 to 250.
    fighter->setScaleX(-2);  // mirrored and stretched: still the centre half, never inside out
    box = fighter->hitBox();
    EXPECT_FLOAT_EQ(box.minX(), 150);
    EXPECT_FLOAT_EQ(box.maxX(), 250);
}

TEST_F(GameFighterTest, BloodStartsAtZeroAndNeverGoesNegative) {
    GameFighter* fighter = GameFighter::create("tank/tank_a01.png");
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->getBlood(), 0);
    EXPECT_EQ(fighter->getAttact(), 0);
    fighter->setBlood(30);
    fighter->changeBlood(-12);
    EXPECT_EQ(fighter->getBlood(), 18);
    // The loss stops at 0 and the excess is not remembered, so the next gain of 7 gives 7.
    fighter->changeBlood(-5000);
    EXPECT_EQ(fighter->getBlood(), 0);
    fighter->changeBlood(7);
    EXPECT_EQ(fighter->getBlood(), 7);
}

}  // namespace
