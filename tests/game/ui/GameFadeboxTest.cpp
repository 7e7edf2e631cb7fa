// The transient message box: its size around the text, its 4 s life, and what a touch does.

#include <gtest/gtest.h>

#include "game/UiTestSupport.h"
#include "scene/Label.h"
#include "scene/Layer.h"
#include "ui/GameFadebox.h"
#include "ui/UIButtonObject.h"

namespace {

// Shows message boxes on a host layer and checks their size, how they fade and how a touch sends
// them away. The host owns the boxes and the buttons beside them, and counts the taps those
// buttons receive. That count tells a touch the box kept from one that went on to a control, and
// the host's child count tells when a box is gone.
class Host : public engine::Layer {
public:
    static Host* create() {
        auto* host = new Host();
        host->init();
        host->autorelease();
        return host;
    }
    void tapped(engine::Ref*, ControlEvent) { ++taps; }
    int taps = 0;
};

class GameFadeboxTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Scene* scene = runEmptyScene();
        host = Host::create();
        scene->addChild(host);
    }
    GameFadebox* show(const char* text = "还没有解锁当前关卡！") {
        GameFadebox* box = GameFadebox::create(text, "Helvetica", 25.8f);
        // The largest 32-bit z order keeps the message above the buttons a test adds later.
        host->addChild(box, 2147483647);
        return box;
    }
    // A button of the host at a given place, standing for the control below a message.
    UIButtonObject* buttonAt(const engine::Vec2& at) {
        UIButtonObject* button =
            UIButtonObject::create("ui/close.png", "ui/close.png", host, control_selector(Host::tapped));
        button->setPosition(at);
        host->addChild(button);
        return button;
    }
    Host* host = nullptr;
};

TEST_F(GameFadeboxTest, BoxGrowsAroundLongTextOnly) {
    struct Case {
        engine::Size label, box;
    };
    // The box is the label plus 40 points in width and 20 in height, but at least 240 x 100. A 200
    // x 80 label just fits the smallest box, and 201 x 81 makes it grow to 241 x 101.
    const Case cases[] = {
        {{150, 30}, {240, 100}},
        {{300, 90}, {340, 110}},
        {{200, 80}, {240, 100}},
        {{201, 81}, {241, 101}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.label.width << " x " << c.label.height);
        engine::Label* label = engine::Label::create("消息", "Helvetica", 25.8f, c.label);
        ASSERT_EQ(label->getContentSize(), c.label);
        auto* box = new GameFadebox();
        ASSERT_TRUE(box->initWithLabel(label));
        EXPECT_EQ(box->getContentSize(), c.box);
        EXPECT_EQ(label->getPosition(), engine::Vec2(c.box.width / 2, c.box.height / 2));
        // Made with new and never added to a node, the box has to be released by the test.
        box->release();
    }
}

TEST_F(GameFadeboxTest, CentredOnTheWindowAndGoneAtFourSeconds) {
    GameFadebox* box = show();
    const engine::Size win = director()->getWinSize();
    EXPECT_EQ(centreOf(box), engine::Vec2(win.width / 2, win.height / 2));

    engine::Node* label = nullptr;
    for (engine::Node* child : box->getChildren()) {
        if (dynamic_cast<engine::Label*>(child)) label = child;
    }
    ASSERT_NE(label, nullptr);
    // The text starts fully transparent and fades in.
    EXPECT_EQ(label->getOpacity(), 0);
    runFrames(60);
    EXPECT_EQ(label->getOpacity(), 255) << "fully in after 1 s";
    runFrames(120);
    EXPECT_EQ(label->getOpacity(), 255) << "still shown at 3 s";
    // 60 + 120 + 59 = 239 frames, one short of the 240 that make 4 s, so the next single frame
    // must remove the box.
    runFrames(59);
    EXPECT_EQ(box->getParent(), host) << "there just before 4 s";
    EXPECT_GT(label->getOpacity(), 0);
    runFrames(1);
    EXPECT_EQ(host->getChildrenCount(), 0u) << "removed at 4 s";
}

TEST_F(GameFadeboxTest, TouchOnTheBoxRemovesItAndKeepsTheTouch) {
    GameFadebox* box = show();
    UIButtonObject* under = buttonAt(centreOf(box));
    runFrames(10);  // still fading in
    press(centreOf(box));
    // Read before another frame runs: the box hides during the press itself and leaves the host
    // later.
    EXPECT_FALSE(box->isVisible()) << "gone from sight at once";
    runFrames(1);
    release(centreOf(box));
    runFrames(1);
    ASSERT_EQ(host->getChildrenCount(), 1u) << "the box is gone";
    EXPECT_EQ(host->getChildren()[0], under);
    EXPECT_EQ(host->taps, 0) << "the control under the box saw nothing";
}

TEST_F(GameFadeboxTest, TouchElsewhereRemovesItAndReachesTheControlThere) {
    show();
    // Two boxes are up, and the one tap has to remove both.
    show();
    // This place lies well outside the centred boxes, so the touch must close them and still press
    // the button.
    UIButtonObject* elsewhere = buttonAt(engine::Vec2(80, 60));
    tap(centreOf(elsewhere));
    runFrames(1);
    EXPECT_EQ(host->getChildrenCount(), 1u) << "every box went";
    EXPECT_EQ(host->taps, 1);
}

}  // namespace
