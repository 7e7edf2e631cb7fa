// The victory card reward: the box dropping in, one pick worth 1600 or 500 credited once, the
// rest dealt the values left, the gain message turning the others over, and closing.

#include <algorithm>
#include <functional>
#include <vector>

#include "base/Random.h"
#include "battle/CardSprite.h"
#include "battle/FightOverRewardLayer.h"
#include "data/GameDataManager.h"
#include "game/UiTestSupport.h"
#include "scene/Label.h"
#include "ui/GameTipDialog.h"
#include "ui/UIButtonObject.h"

namespace {

// Stands in for what lies below a modal layer: counts the taps that reach it.
struct TapCounter : engine::Ref {
    // Has the signature a button's selector needs. The arguments are ignored, as only the number
    // of calls matters.
    void tapped(engine::Ref*, ControlEvent) { ++taps; }
    int taps = 0;
};

// Lengths at 60 frames a second: half a card's turn is 0.25 seconds, a whole turn 0.5, and the
// box's drop with its rebound 0.7.
constexpr int kHalfFlipFrames = 15;
constexpr int kFlipFrames = 30;
constexpr int kDropFrames = 42;

// A seed whose first draw modulo 100 satisfies wanted; the generator is left seeded with it.
unsigned seedWhoseFirstRoll(const std::function<bool(int)>& wanted) {
    // Tries seeds from 1 upward with no upper limit, so wanted must accept at least one number
    // from 0 to 99 or the loop does not end.
    for (unsigned seed = 1;; ++seed) {
        engine::Random::instance().seed(seed);
        if (wanted(engine::Random::next() % 100)) {
            // The trial draw has moved the generator on. Seeding again makes the next draw in the
            // tested code repeat the accepted number.
            engine::Random::instance().seed(seed);
            return seed;
        }
    }
}

// Searches depth first and returns the first match, testing each node before its descendants. The
// root itself is not tested, and an empty match accepts any node of type T.
template <typename T>
T* findChild(engine::Node* root, const std::function<bool(T*)>& match = nullptr) {
    for (engine::Node* child : root->getChildren()) {
        if (T* typed = dynamic_cast<T*>(child))
            if (!match || match(typed)) return typed;
        if (T* found = findChild<T>(child, match)) return found;
    }
    return nullptr;
}

class FightOverRewardLayerTest : public uitest::UiTest {
protected:
    // A reward box over a stand-in for the victory dialog's button, on stage and settled.
    FightOverRewardLayer* openReward() {
        engine::Scene* scene = runEmptyScene();
        // Each call makes a new button in a new scene, but all of them report to the one counter
        // in the fixture. A test that opens several boxes has to zero the counter itself.
        m_below = UIButtonObject::create("ui/close.png", "ui/close.png", &m_counter,
                                         control_selector(TapCounter::tapped));
        m_below->setPosition(20, 20);
        scene->addChild(m_below);
        FightOverRewardLayer* reward = FightOverRewardLayer::create();
        // The largest int as z order puts the box above everything else in the scene, so it is
        // offered a touch before the button below.
        scene->addChild(reward, 2147483647);
        // Waits for the box to come to rest. Taps are aimed at the cards' places on screen, which
        // change while it drops.
        runFrames(kDropFrames);
        return reward;
    }

    static engine::Node* face(CardSprite* card) { return card->getChildByTag(CardSprite::kFaceTag); }
    static engine::Node* back(CardSprite* card) { return card->getChildByTag(CardSprite::kBackTag); }
    // Uses the card's own origin as its middle and turns it into screen coordinates, so that a tap
    // there hits the card wherever the box stands.
    static engine::Vec2 centre(CardSprite* card) { return card->convertToWorldSpace(engine::Vec2(0, 0)); }
    // The value label hangs on the face and not on the card itself. An empty string means that
    // there is no label.
    static std::string valueShown(CardSprite* card) {
        auto* label = dynamic_cast<engine::Label*>(face(card)->getChildByTag(CardSprite::kValueTag));
        return label ? label->getString() : std::string();
    }

    UIButtonObject* m_below = nullptr;
    TapCounter m_counter;
};

TEST_F(FightOverRewardLayerTest, BoxDropsOntoTheCentreWithFiveCardsInARow) {
    engine::Scene* scene = runEmptyScene();
    FightOverRewardLayer* reward = FightOverRewardLayer::create();
    EXPECT_EQ(FightOverRewardLayer::shareInstance(), reward);
    scene->addChild(reward);
    engine::Node* box = reward->getChildByTag(FightOverRewardLayer::kBoxTag);
    ASSERT_NE(box, nullptr);
    const engine::Size win = director()->getWinSize();
    // The start is one screen height above the resting place: in a window 640 high the box begins
    // at 960 and settles at 320.
    EXPECT_EQ(box->getPosition(), engine::Vec2(win.width / 2, win.height * 1.5f));
    runFrames(18);  // 0.3 s: one screen and ten points down
    EXPECT_FLOAT_EQ(box->getPositionY(), win.height / 2 - 10);
    // The other 24 frames bring the box back up the ten points it overshot, from 310 to 320 in a
    // window 640 high.
    runFrames(kDropFrames - 18);
    EXPECT_FLOAT_EQ(box->getPositionY(), win.height / 2);

    ASSERT_EQ(reward->getCards().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        CardSprite* card = reward->getCards().at(i);
        EXPECT_EQ(card->getCardId(), i);
        EXPECT_EQ(card->getParent(), box);
        // The cards stand 140 points apart, at 155, 295, 435, 575 and 715 from the box's left
        // edge.
        EXPECT_EQ(card->getPosition(), engine::Vec2(155 + 140.f * i, box->getContentSize().height / 2 + 20));
        EXPECT_FALSE(face(card)->isVisible());
        EXPECT_TRUE(back(card)->isVisible());
    }
    // Before a pick all the values are still undealt, and -1 stands for no card chosen.
    EXPECT_EQ(reward->getGoldValues(), FightOverRewardLayer::cardValues());
    EXPECT_EQ(reward->getChosenCard(), -1);
}

TEST_F(FightOverRewardLayerTest, ThePickIsCreditedAloneAndTheOthersGetTheValuesLeft) {
    struct Case {
        const char* name;
        std::function<bool(int)> roll;
        int pick;
    };
    // Draws 0..29 make the pick 1600, 30..99 make it 500; the boundary draws decide.
    const Case cases[] = {
        {"draw 29", [](int r) { return r == 29; }, 1600},
        {"draw 30", [](int r) { return r == 30; }, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameDataManager* profile = GameDataManager::shareInstance();
        profile->setUserGold(100);
        FightOverRewardLayer* reward = openReward();
        // The sound record would otherwise carry over from opening the box or from the case
        // before, and the counts below are exact.
        m_audio->clear();
        // Has to come after the box is open and right before the tap, because any draw in between
        // would use up the number looked for.
        seedWhoseFirstRoll(c.roll);
        CardSprite* picked = reward->getCards().at(2);
        tap(centre(picked));
        // The value is settled by the tap itself; the credit waits for the end of the turn.
        EXPECT_EQ(picked->getGoldNum(), c.pick);
        // Stops two frames short of the 30 a turn takes, so that a credit made too early is
        // caught.
        runFrames(kFlipFrames - 2);
        EXPECT_EQ(profile->getUserGold(), 100) << "credited when the turn ends, not before";
        runFrames(2);
        EXPECT_EQ(profile->getUserGold(), 100 + c.pick);
        EXPECT_EQ(reward->getChosenCard(), 2);
        EXPECT_EQ(valueShown(picked), std::to_string(c.pick));
        EXPECT_EQ(effectsPlayed("sound/intensify.mp3"), 1);

        std::vector<int> dealt;
        for (CardSprite* card : reward->getCards()) {
            // The pick is left out, so that dealt holds just the four values given to the other
            // cards.
            if (card == picked) continue;
            dealt.push_back(card->getGoldNum());
            EXPECT_FALSE(card->isTouchEnabled());
            EXPECT_FALSE(face(card)->isVisible()) << "the others wait for the message";
        }
        std::vector<int> left = {18000, 12000, 8000, 1600, 500};  // what the five cards hold
        // Takes out one entry for the pick. With a pick of 1600, the values 18000, 12000, 8000 and
        // 500 remain for the others.
        left.erase(std::find(left.begin(), left.end(), c.pick));
        // Both lists are sorted because only the values dealt matter here, not which card got
        // which.
        std::sort(dealt.begin(), dealt.end());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(dealt, left);
        // Every value has been handed out by now, one to the pick and four to the rest, so none
        // can be dealt twice.
        EXPECT_TRUE(reward->getGoldValues().empty());

        GameTipDialog* message = findChild<GameTipDialog>(reward);
        ASSERT_NE(message, nullptr);
        EXPECT_NE(findChild<engine::Label>(message,
                                           [&](engine::Label* label) {
                                               return label->getString() ==
                                                      "恭喜将军获得：" + std::to_string(c.pick) + "金币";
                                           }),
                  nullptr);
        EXPECT_EQ(message->getZOrder(), 2147483647);

        // Confirming turns the other four at once; their turns credit nothing.
        tap(centreOf(findChild<UIButtonObject>(message)));
        // The flag is set as soon as the message is confirmed, while the cards have yet to turn.
        EXPECT_TRUE(reward->isAllOpened());
        // Frame 0 looks at the cards before any time has passed, and the last round looks at them
        // once the turn is complete.
        for (int frame = 0; frame <= kFlipFrames; ++frame) {
            std::vector<float> angles;
            for (CardSprite* card : reward->getCards())
                if (card != picked) angles.push_back(back(card)->getOrbitAngle());
            // Counts how many angles equal the first one. Four means that all the other cards are
            // at the same point of their turn, so none lags behind.
            ASSERT_EQ(std::count(angles.begin(), angles.end(), angles[0]), 4) << "frame " << frame;
            runFrames(1);
        }
        for (CardSprite* card : reward->getCards()) {
            EXPECT_TRUE(face(card)->isVisible());
            EXPECT_FALSE(back(card)->isVisible());
            EXPECT_EQ(valueShown(card), std::to_string(card->getGoldNum()));
        }
        // One sound for the pick and four for the others.
        EXPECT_EQ(effectsPlayed("sound/intensify.mp3"), 5);
        EXPECT_EQ(profile->getUserGold(), 100 + c.pick);
        reward->openAllCard();  // a second time turns nothing
        runFrames(kFlipFrames);
        EXPECT_EQ(effectsPlayed("sound/intensify.mp3"), 5);
    }
}

TEST_F(FightOverRewardLayerTest, OnlyOneCardCanBePicked) {
    FightOverRewardLayer* reward = openReward();
    CardSprite* first = reward->getCards().at(0);
    CardSprite* second = reward->getCards().at(1);
    // The point lies within the box's layer but on no card, so it tests the swallowing of touches
    // apart from the picking.
    tap(engine::Vec2(5, 600));  // beside the cards: swallowed, nothing turns
    EXPECT_EQ(m_counter.taps, 0);
    for (CardSprite* card : reward->getCards()) EXPECT_EQ(card->numberOfRunningActions(), 0u);

    tap(centre(first));
    const int firstGold = first->getGoldNum();
    // Five of the turn's 30 frames, so both taps below fall while the first card is still moving.
    runFrames(5);
    tap(centre(second));  // while the first is still turning
    tap(centre(first));   // and the pick itself again
    EXPECT_FALSE(second->isSelected());
    // A card has no value until it is picked or dealt one, so 0 shows that the tap started
    // nothing.
    EXPECT_EQ(second->getGoldNum(), 0);
    // The turn runs as an action on the card's back, so that is the node to ask.
    EXPECT_EQ(back(second)->numberOfRunningActions(), 0u);
    EXPECT_EQ(first->getGoldNum(), firstGold);
    runFrames(kFlipFrames);
    EXPECT_EQ(reward->getChosenCard(), 0);
    // The whole balance equals a single pick, so the repeated tap on the first card did not pay a
    // second time.
    EXPECT_EQ(GameDataManager::shareInstance()->getUserGold(), firstGold);
    tap(centre(second));  // after the turn, under the message
    EXPECT_FALSE(second->isSelected());
}

TEST_F(FightOverRewardLayerTest, ClosingCreditsNothingAndUncoversWhatLiesBelow) {
    struct Case {
        const char* name;
        bool pickFirst;
    };
    // The second case matters because the value is already settled when the box closes, yet the
    // credit comes only at the end of the turn.
    const Case cases[] = {{"no pick", false}, {"closed while the pick turns", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameDataManager* profile = GameDataManager::shareInstance();
        profile->setUserGold(0);
        // The counter belongs to the fixture and still holds the tap of the case before.
        m_counter.taps = 0;
        FightOverRewardLayer* reward = openReward();
        tap(centreOf(m_below));
        EXPECT_EQ(m_counter.taps, 0) << "the box swallows every touch";
        if (c.pickFirst) {
            tap(centre(reward->getCards().at(4)));
            // Half a turn leaves the pick under way, with its credit still 15 frames off.
            runFrames(kHalfFlipFrames);
        }
        UIButtonObject* close = findChild<UIButtonObject>(reward);
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->m_nButtonId, FightOverRewardLayer::kCloseButtonId);
        // The parent is kept before the tap, because closing takes the box out of the scene and it
        // could not be asked afterwards.
        engine::Node* scene = reward->getParent();
        tap(centreOf(close));
        EXPECT_EQ(scene->getChildrenCount(), 1u) << "only what lies below is left";
        // Runs a whole turn's length after closing, so that a pick still turning would have had
        // time to credit its gold.
        runFrames(kFlipFrames);
        EXPECT_EQ(FightOverRewardLayer::shareInstance(), nullptr);
        EXPECT_EQ(profile->getUserGold(), 0);
        // The same tap that was swallowed above now reaches the button, which shows that the box
        // no longer takes touches.
        tap(centreOf(m_below));
        EXPECT_EQ(m_counter.taps, 1);
    }
}

TEST_F(FightOverRewardLayerTest, APickThatEndsOutsideALiveBoxCreditsNothing) {
    // A card of no box, and a card of a box it was never dealt into.
    engine::Scene* scene = runEmptyScene();
    // A living box is on stage, so the lack of a credit cannot come from there being no box at
    // all.
    FightOverRewardLayer* reward = FightOverRewardLayer::create();
    scene->addChild(reward);
    runFrames(kDropFrames);
    CardSprite* stray = CardSprite::create("ui/new_card2.png", "ui/new_card.png", 0.5f);
    stray->setPosition(480, 80);
    // The stray card is a child of the scene, not of the box, and lies above it. Below the box its
    // touch would be swallowed.
    scene->addChild(stray, 2147483647);
    tap(engine::Vec2(480, 80));
    ASSERT_TRUE(stray->isSelected());
    runFrames(kFlipFrames);
    // The sound shows that the card did turn, so the checks after it cover a finished pick and not
    // one that never began.
    EXPECT_EQ(effectsPlayed("sound/intensify.mp3"), 1);
    EXPECT_EQ(reward->getChosenCard(), -1);
    EXPECT_EQ(reward->getGoldValues().size(), 5u);
    EXPECT_EQ(GameDataManager::shareInstance()->getUserGold(), 0);
}

}  // namespace

// Found by the monkey: the window turned from 1280x720 to an upright 640x960 while the box was
// up, and the box stayed where the wide window's centre had been, its close button off the
// right edge.
TEST_F(FightOverRewardLayerTest, TheBoxFollowsTheWindowToAnUprightShape) {
    // The 10 frames fall within the first 18, while the box is still on its way down. A box that
    // has settled and one with a running move both have to find the new centre.
    for (const int dropFrames : {kDropFrames, 10}) {
        SCOPED_TRACE(dropFrames == kDropFrames ? "settled" : "still dropping");
        // The wide shape is set before the box is made, so that the box first takes its place from
        // that window.
        director()->setFrameSize(1280, 720);
        engine::Scene* scene = runEmptyScene();
        FightOverRewardLayer* reward = FightOverRewardLayer::create();
        scene->addChild(reward, 2147483647);
        runFrames(dropFrames);
        director()->setFrameSize(640, 960);
        // Gives a drop cut short by the turn time to finish, so both cases are measured at rest.
        runFrames(kDropFrames);
        // Read after the change, since the centre expected is that of the upright window.
        const engine::Size win = director()->getWinSize();
        engine::Node* box = reward->getChildByTag(FightOverRewardLayer::kBoxTag);
        ASSERT_NE(box, nullptr);
        EXPECT_FLOAT_EQ(box->getPositionX(), win.width / 2);
        EXPECT_FLOAT_EQ(box->getPositionY(), win.height / 2);
        // Puts back the 960 by 640 window for the next round and for tests that use fixed
        // positions.
        director()->setFrameSize(960, 640);
    }
}
