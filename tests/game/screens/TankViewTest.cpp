// The tank carousel: what counts as a swipe, the ring order of three turns, the looks after a
// turn, the 0.6 s lock, and cards rebuilt from the profile.

#include <gtest/gtest.h>

#include <vector>

#include "data/GameDataManager.h"
#include "game/HangarTestSupport.h"
#include "screens/TankCell.h"
#include "screens/TankView.h"

namespace {

// Swipes across the tank carousel and checks which card reaches the front, how the cards look and
// which tank id is reported. The owner class is the callback's target and collects the reported
// ids in order, so a test can compare a whole series of turns. The carousel starts with tank 1 in
// front, 2 on the left and 3 on the right. After a swipe the tests run 40 frames, about 0.67 s, to
// get past the 0.6 s turn before they read the cards.
class CarouselOwner : public engine::Ref {
public:
    void turned(int tankId) { reported.push_back(tankId); }
    std::vector<int> reported;
};

class TankViewTest : public hangartest::HangarTest {
protected:
    // With its anchor and position at the origin, the view's coordinates equal the scene's, so a
    // swipe's x can be held directly against the view's width.
    TankView* showCarousel() {
        engine::Scene* scene = runEmptyScene();
        TankView* view = TankView::create(&owner, tankview_selector(CarouselOwner::turned));
        view->setAnchorPoint(engine::Vec2(0, 0));
        view->setPosition(0, 0);
        scene->addChild(view);
        return view;
    }
    // The finger goes down, moves half the way after a frame and lifts at the full distance; dx
    // and dy are measured from the start to the lifting point.
    void swipe(float fromX, float dx, float dy = 0) {
        press(engine::Vec2(fromX, 100));
        runFrames(1);
        move(engine::Vec2(fromX + dx / 2, 100 + dy / 2));
        release(engine::Vec2(fromX + dx, 100 + dy));
    }
    // The opacity is read on the card, its background, the picture and the picture's one child, as
    // a faded card with a fully opaque part would look wrong.
    static void expectLook(TankCell* card, float scale, uint8_t opacity) {
        ASSERT_NE(card, nullptr);
        EXPECT_FLOAT_EQ(card->getScale(), scale);
        EXPECT_EQ(card->getOpacity(), opacity);
        engine::Node* picture = card->getChildByTag(TankCell::kPictureTag);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(card->getChildByTag(TankCell::kBackgroundTag)->getOpacity(), opacity);
        EXPECT_EQ(picture->getOpacity(), opacity);
        ASSERT_EQ(picture->getChildrenCount(), 1u);
        EXPECT_EQ(picture->getChildren()[0]->getOpacity(), opacity) << "muzzle flash";
    }
    CarouselOwner owner;
};

TEST_F(TankViewTest, OnlyATouchEndingMoreThanTenPointsAwayAcrossTheViewRotates) {
    struct Case {
        float fromX, dx, dy;
        bool rotates;
    };
    // The limit is strict and counts x alone: 10 points do not turn the ring, 10.5 do in both
    // directions, and 120 points upwards add nothing to a 10-point swipe.
    const Case cases[] = {{270, 0, 0, false},    {270, 10, 0, false},    {270, -10, 120, false},
                          {270, 10.5f, 0, true}, {270, -10.5f, 0, true}, {270, 200, 0, true},
                          {560, -200, 0, false}};  // begins outside the 540-point view
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.fromX << " by " << c.dx << ", " << c.dy);
        // The owner is shared by the cases while the carousel is new in each, so old reports have
        // to go first.
        owner.reported.clear();
        TankView* view = showCarousel();
        swipe(c.fromX, c.dx, c.dy);
        runFrames(40);
        EXPECT_EQ(owner.reported.size(), c.rotates ? 1u : 0u);
        EXPECT_EQ(view->getFrontCell()->getTankId() != 1, c.rotates);
    }
}

TEST_F(TankViewTest, ThreeLeftSwipesBringTanksThreeTwoOneToTheFrontWithTheirLooks) {
    TankView* view = showCarousel();
    expectLook(view->getFrontCell(), 1.f, 255);
    expectLook(view->getLeftCell(), 0.5f, 100);

    // A left swipe brings the right card to the front: 3 comes forward, 1 goes to the left and 2
    // passes round to the right.
    swipe(400, -100);
    runFrames(40);
    EXPECT_EQ(view->getFrontCell()->getTankId(), 3);
    EXPECT_EQ(view->getLeftCell()->getTankId(), 1);
    EXPECT_EQ(view->getRightCell()->getTankId(), 2);
    expectLook(view->getFrontCell(), 1.f, 255);
    expectLook(view->getLeftCell(), 0.5f, 100);
    expectLook(view->getRightCell(), 0.5f, 100);
    EXPECT_EQ(view->getFrontCell()->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(view->getFrontCell()->getParent()->getZOrder(), 3);

    swipe(400, -100);
    runFrames(40);
    swipe(400, -100);
    runFrames(40);
    EXPECT_EQ(owner.reported, std::vector<int>({3, 2, 1}));

    swipe(100, 100);  // and one to the right: the left card comes to the front
    runFrames(40);
    EXPECT_EQ(owner.reported.back(), 2);
}

TEST_F(TankViewTest, SwipeDuringTheTurnIsIgnored) {
    TankView* view = showCarousel();
    swipe(400, -100);
    // 20 frames are about 0.33 s, so the second swipe falls inside the lock. The 40 frames after
    // it would show a late turn if the swipe had been queued.
    runFrames(20);
    swipe(400, -100);
    runFrames(40);
    EXPECT_EQ(owner.reported, std::vector<int>({3}));
    EXPECT_EQ(view->getFrontCell()->getTankId(), 3);
}

TEST_F(TankViewTest, CardsRebuiltByATurnShowTheNewUpgradeLevel) {
    TankView* view = showCarousel();
    auto pictureOf = [](TankCell* card) {
        return static_cast<engine::Sprite*>(card->getChildByTag(TankCell::kPictureTag))->getImageName();
    };
    EXPECT_EQ(pictureOf(view->getFrontCell()), "tank/tank_a01.png");
    GameDataManager::shareInstance()->setIntensifyValueWithEquipId(1, 2);
    EXPECT_EQ(pictureOf(view->getFrontCell()), "tank/tank_a01.png") << "not before the next turn";

    // The swipe moves tank 1 from the front to the left, which is why its new picture is looked
    // for there.
    swipe(400, -100);
    runFrames(40);
    EXPECT_EQ(pictureOf(view->getLeftCell()), "tank/tank_a02.png");
}

}  // namespace
