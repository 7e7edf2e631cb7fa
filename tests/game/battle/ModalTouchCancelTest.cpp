// A finger already down when a dialog opens over the screen: whatever it held below is
// cancelled, so its release there does nothing. And a drag that scrolls the shop's grid never
// also presses the item it started on.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/FightDialog.h"
#include "battle/FightOverRewardLayer.h"
#include "battle/FightPauseLayer.h"
#include "battle/NewGuildLayer.h"
#include "game/HangarTestSupport.h"
#include "screens/GameMainScene.h"
#include "screens/GameShopLayer.h"
#include "ui/GameTipDialog.h"
#include "ui/UIButtonObject.h"

namespace {

using hangartest::buttonShowing;

class ClickCounter : public engine::Ref {
public:
    void clicked(engine::Ref*, ControlEvent) { ++clicks; }
    int clicks = 0;
};

class ModalTouchCancelTest : public hangartest::HangarTest {};

TEST_F(ModalTouchCancelTest, AButtonHeldWhenADialogOpensDoesNotFireOnRelease) {
    ClickCounter owner;
    struct Case {
        const char* name;
        std::function<engine::Node*()> open;
    };
    const Case cases[] = {
        {"tip dialog (exit prompt, bomb question)",
         [&] {
             return GameTipDialog::create("?", &owner, control_selector(ClickCounter::clicked),
                                          control_selector(ClickCounter::clicked));
         }},
        {"pause menu", [] { return FightPauseLayer::create(); }},
        {"defeat dialog", [] { return FightDialog::create(FIGHT_DIALOG_LOSE, 0); }},
        {"victory dialog", [] { return FightDialog::create(FIGHT_DIALOG_WIN, 12); }},
        {"card reward", [] { return FightOverRewardLayer::create(); }},
        {"first-play guide", [] { return NewGuildLayer::create(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene* scene = runEmptyScene();
        UIButtonObject* probe = UIButtonObject::create("ui/button_05.png", "ui/button_02.png", &owner,
                                                       control_selector(ClickCounter::clicked));
        ASSERT_NE(probe, nullptr);
        // In a corner that no dialog's own buttons cover.
        probe->setPosition(probe->getContentSize().width / 2 + 1, probe->getContentSize().height / 2 + 1);
        scene->addChild(probe);
        owner.clicks = 0;
        m_audio->clear();

        press(centreOf(probe));
        runFrames(1);
        engine::Node* dialog = c.open();
        ASSERT_NE(dialog, nullptr);
        scene->addChild(dialog, 100);
        runFrames(1);
        EXPECT_EQ(probe->getImageSprite()->displayFrame(), probe->getNormalFrame()) << "rest look at once";
        release(centreOf(probe));
        runFrames(1);
        EXPECT_EQ(owner.clicks, 0);
        EXPECT_EQ(effectsPlayed("sound/button9.mp3"), 0);
        EXPECT_EQ(dialog->getParent(), scene);
    }
}

TEST_F(ModalTouchCancelTest, HoldingAHangarButtonThroughTheExitPromptLeavesTheScreenAsItWas) {
    show(GameMainScene::scene());
    engine::Scene* hangar = director()->getRunningScene();
    GameMainScene* main = GameMainScene::shareInstance();
    UIButtonObject* shop = buttonShowing(main, "ui/index-menu-ck01.png");
    ASSERT_NE(shop, nullptr);

    press(centreOf(shop));
    runFrames(1);
    touches()->dispatchBackKey();
    ASSERT_NE(main->getChildByTag(GameLayer::kExitPromptTag), nullptr);
    release(centreOf(shop));
    EXPECT_EQ(running(), hangar);
    EXPECT_NE(main->getChildByTag(GameLayer::kExitPromptTag), nullptr);
    EXPECT_TRUE(director()->isPaused());

    // The prompt still answers: cancelling it resumes the hangar, whose buttons work again.
    auto* prompt = dynamic_cast<GameTipDialog*>(main->getChildByTag(GameLayer::kExitPromptTag));
    ASSERT_NE(prompt, nullptr);
    prompt->cancelBtnCallBack(nullptr, kControlEventTouchUpInside);
    EXPECT_FALSE(director()->isPaused());
    tapNode(shop);
    EXPECT_NE(running(), hangar);
}

TEST_F(ModalTouchCancelTest, ADragThatScrollsTheShopGridPressesNoItemButAShortOneStillDoes) {
    show(GameShopLayer::scene());
    GameShopLayer* shop = GameShopLayer::shareInstance();
    ASSERT_GE(shop->getItemButtons().size(), 2u);
    UIButtonObject* item = shop->getItemButtons().at(1);
    const int before = shop->getSelectedId();
    ASSERT_NE(item->m_nButtonId, before);
    const engine::Vec2 at = centreOf(item);

    // Down on the item, 20 points away and back: a drag, released on the item.
    press(at);
    runFrames(1);
    move(at + engine::Vec2(0, 20));
    runFrames(1);
    move(at);
    release(at);
    runFrames(2);
    EXPECT_EQ(shop->getSelectedId(), before);
    EXPECT_EQ(effectsPlayed("sound/button9.mp3"), 0);
    EXPECT_EQ(item->getImageSprite()->displayFrame(), item->getNormalFrame());

    // Within the 10-point slop it is still a tap on the item.
    press(at);
    runFrames(1);
    move(at + engine::Vec2(0, 6));
    release(at + engine::Vec2(0, 6));
    runFrames(2);
    EXPECT_EQ(shop->getSelectedId(), item->m_nButtonId);
}

}  // namespace
