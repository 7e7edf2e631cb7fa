// The first battle's guide on its own: layout, touches swallowed, and its button with no
// battle live (the guide over a battle is in TrialBattleTest).

#include <string>

#include "battle/GameFightLayer.h"
#include "battle/NewGuildLayer.h"
#include "core/ControlInput.h"
#include "core/Director.h"
#include "game/UiTestSupport.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "ui/UIButtonObject.h"

namespace {

// Stands in for what lies below a modal layer: counts the taps that reach it.
struct TapCounter : engine::Ref {
    void tapped(engine::Ref*, ControlEvent) { ++taps; }
    int taps = 0;
};

class NewGuildLayerTest : public uitest::UiTest {
protected:
    TapCounter m_counter;
};

TEST_F(NewGuildLayerTest, CoversTheScreenAndItsButtonOnlyRemovesItWithNoBattle) {
    engine::Scene* scene = runEmptyScene();
    UIButtonObject* below = UIButtonObject::create("ui/close.png", "ui/close.png", &m_counter,
                                                   control_selector(TapCounter::tapped));
    below->setPosition(400, 420);
    scene->addChild(below);
    NewGuildLayer* guide = NewGuildLayer::create();
    scene->addChild(guide, 20, 102);
    runFrames(1);

    struct Expected {
        std::string image;
        engine::Vec2 anchor, position;
    };
    const Expected expected[] = {
        {"ui/new_yindao_button.png", {0.5f, 1}, {480, 270}},
        {"ui/new_yindao01.png", {0.5f, 0}, {480, 320}},
        {"ui/new_yindao02.png", {0, 0}, {10, 100}},
        {"ui/new_yindao03.png", {1, 0}, {900, 40}},
    };
    ASSERT_EQ(guide->getChildrenCount(), 5u);  // the shade, then the four in this order
    UIButtonObject* button = nullptr;
    for (int i = 0; i < 4; ++i) {
        engine::Node* node = guide->getChildren()[i + 1];
        const Expected& e = expected[i];
        if (auto* asButton = dynamic_cast<UIButtonObject*>(node)) {
            button = asButton;
            EXPECT_EQ(asButton->getImageSprite()->getImageName(), e.image);
        } else {
            EXPECT_EQ(dynamic_cast<engine::Sprite*>(node)->getImageName(), e.image);
        }
        EXPECT_EQ(node->getAnchorPoint(), e.anchor) << e.image;
        EXPECT_EQ(node->getPosition(), e.position) << e.image;
    }
    ASSERT_NE(button, nullptr);

    tap(centreOf(below));
    EXPECT_EQ(m_counter.taps, 0) << "the guide swallows every touch";
    ASSERT_EQ(GameFightLayer::shareInstance(), nullptr);
    tap(centreOf(button));
    EXPECT_EQ(scene->getChildByTag(102), nullptr);
    tap(centreOf(below));
    EXPECT_EQ(m_counter.taps, 1);
}

// For touch the guide stays as drawn; once a key was used it names the keys between its first
// picture and its button, the pad's controls when a pad was used last, also on a guide that
// opens later.
TEST_F(NewGuildLayerTest, NamesTheKeysOrThePadOnlyOnceOneWasUsed) {
    engine::Scene* scene = runEmptyScene();
    NewGuildLayer* guide = NewGuildLayer::create();
    scene->addChild(guide, 20, 102);
    runFrames(1);
    auto hints = [](NewGuildLayer* on) -> engine::Label* {
        return dynamic_cast<engine::Label*>(on->getChildByTag(NewGuildLayer::kHintsTag));
    };
    EXPECT_EQ(hints(guide), nullptr) << "a touch player sees the pictures alone";

    engine::ControlInput* controls = engine::Director::getInstance()->getControls();
    controls->handle(engine::InputEvent::key(engine::Key::Right, true));
    controls->handle(engine::InputEvent::key(engine::Key::Right, false));
    ASSERT_NE(hints(guide), nullptr);
    EXPECT_EQ(hints(guide)->getString(), "← → 或 A D 移动　空格或 B 炸弹　P 暂停　回车 我知道了");
    EXPECT_EQ(hints(guide)->getPosition(), engine::Vec2(480, 295));
    EXPECT_TRUE(hints(guide)->isVisible());

    controls->handle(engine::InputEvent::padButton(engine::PadButton::DpadLeft, true));
    controls->handle(engine::InputEvent::padButton(engine::PadButton::DpadLeft, false));
    ASSERT_NE(hints(guide), nullptr);
    EXPECT_EQ(hints(guide)->getString(), "摇杆或十字键移动　B 或 X 炸弹　Start 暂停　A 我知道了");

    scene->removeChild(guide, true);
    NewGuildLayer* later = NewGuildLayer::create();
    scene->addChild(later, 20, 102);
    runFrames(1);
    ASSERT_NE(hints(later), nullptr);
    EXPECT_EQ(hints(later)->getString(), "摇杆或十字键移动　B 或 X 炸弹　Start 暂停　A 我知道了");
}

}  // namespace
