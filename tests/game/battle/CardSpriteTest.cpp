// A reward card: where a tap counts, and the two halves of the flip.

#include <cmath>

#include "base/Random.h"
#include "battle/CardSprite.h"
#include "game/UiTestSupport.h"
#include "scene/Label.h"

namespace {

// Places one card at (400, 300) in an empty scene and drives it as a player would see it, by
// touches and by whole frames. The first test probes the tappable area just outside and just
// inside its edges, and the second opens the card and follows its turn, 15 frames for the back and
// 15 for the face. Both halves are looked up by tag, as children of the card.
class CardSpriteTest : public uitest::UiTest {
protected:
    CardSprite* placeCard() {
        engine::Scene* scene = runEmptyScene();
        CardSprite* card = CardSprite::create("ui/new_card2.png", "ui/new_card.png", 0.5f);
        card->setPosition(400, 300);
        scene->addChild(card);
        return card;
    }
};

TEST_F(CardSpriteTest, TapCountsInsideTheBackCentredOnTheOrigin) {
    CardSprite* card = placeCard();
    const engine::Size size = card->getContentSize();
    ASSERT_GT(size.width, 0);
    EXPECT_EQ(size, card->getChildByTag(CardSprite::kBackTag)->getContentSize());
    const float halfW = size.width / 2, halfH = size.height / 2;
    struct Case {
        float dx, dy;
        bool claimed;
    };
    // The cases share one card, so the tap that selects it comes last and the four before it start
    // from an unselected card. Each point lies one unit off an edge: with halfW = 50, x = 451
    // misses.
    const Case cases[] = {
        {halfW + 1, 0, false},  {-halfW - 1, 0, false},         {0, halfH + 1, false},
        {0, -halfH - 1, false}, {-halfW + 1, -halfH + 1, true},
    };
    for (const Case& c : cases) {
        touches()->touchBegan(1, engine::Vec2(400 + c.dx, 300 + c.dy));
        touches()->touchEnded(1, engine::Vec2(400 + c.dx, 300 + c.dy));
        EXPECT_EQ(card->isSelected(), c.claimed) << c.dx << "," << c.dy;
    }
    // Two amounts are accepted, so the test does not depend on which of them the card holds.
    EXPECT_TRUE(card->getGoldNum() == 1600 || card->getGoldNum() == 500) << card->getGoldNum();
}

TEST_F(CardSpriteTest, BackTurnsEdgeOnThenTheFaceTurnsFlat) {
    CardSprite* card = placeCard();
    card->setGoldNum(8000);
    engine::Node* face = card->getChildByTag(CardSprite::kFaceTag);
    engine::Node* back = card->getChildByTag(CardSprite::kBackTag);
    card->openCard();
    auto* value = dynamic_cast<engine::Label*>(face->getChildByTag(CardSprite::kValueTag));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->getString(), "8000");
    EXPECT_EQ(value->getPosition(), engine::Vec2(face->getContentSize().width / 2, 30));

    // The apparent width of a node turned about its upright axis: 1 when flat, 0.5 at 60 degrees,
    // 0 edge on at 90. The cosine is even, so the direction of the turn does not matter.
    auto widthFactor = [](engine::Node* node) { return std::cos(node->getOrbitAngle() * 3.14159265f / 180); };
    float lastBack = 1;
    for (int frame = 1; frame <= 15; ++frame) {
        runFrames(1);
        // Frame 15 is left out because the halves change places in it; both visibilities are
        // checked after the loop.
        if (frame < 15) {
            EXPECT_FALSE(face->isVisible()) << frame;
        }
        EXPECT_LT(widthFactor(back), lastBack) << frame;
        lastBack = widthFactor(back);
    }
    EXPECT_NEAR(lastBack, 0, 1e-4);
    EXPECT_FALSE(back->isVisible());
    EXPECT_TRUE(face->isVisible());
    EXPECT_NEAR(widthFactor(face), 0, 1e-4);
    float lastFace = 0;
    for (int frame = 16; frame <= 30; ++frame) {
        runFrames(1);
        EXPECT_GT(widthFactor(face), lastFace) << frame;
        EXPECT_FALSE(face->isShowingBack()) << frame;
        lastFace = widthFactor(face);
    }
    EXPECT_NEAR(lastFace, 1, 1e-4);
    EXPECT_EQ(effectsPlayed("sound/intensify.mp3"), 1);

    card->setGoldNum(12000);  // turning again shows the new value once, not a second label
    card->openCard();
    EXPECT_EQ(face->getChildrenCount(), 1u);
    EXPECT_EQ(dynamic_cast<engine::Label*>(face->getChildByTag(CardSprite::kValueTag))->getString(), "12000");
}

}  // namespace
