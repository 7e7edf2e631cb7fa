// The result dialogs and the victory step: what they show, the gold credited once, where
// their buttons lead.

#include "battle/FightDialog.h"
#include "game/FightFlowTestSupport.h"
#include "screens/GameMainScene.h"
#include "screens/GamePassSelectLayer.h"

namespace {

using fightflow::FightFlowTest;

class FightDialogTest : public FightFlowTest {
protected:
    // Finds the result dialog by its tag in the battle. The answer is null when nothing carries
    // the tag or when the node there is of another type, so the tests assert it before going on.
    FightDialog* dialog() const {
        return dynamic_cast<FightDialog*>(m_battle->getChildByTag(GameFightLayer::kModalDialogTag));
    }
    // The box is told from the dialog's other children by its picture. button() and text() search
    // inside it, so both need a dialog that has one.
    static engine::Node* box(FightDialog* dialog) {
        for (engine::Node* child : dialog->getChildren())
            if (battletest::imageOf(child) == "ui/pro_box.png") return child;
        return nullptr;
    }
    // Looks only at the box's direct children and returns null when none has the id, which is how
    // the defeat test shows that the main button is absent.
    static UIButtonObject* button(FightDialog* dialog, int id) {
        for (engine::Node* child : box(dialog)->getChildren()) {
            auto* b = dynamic_cast<UIButtonObject*>(child);
            if (b && b->m_nButtonId == id) return b;
        }
        return nullptr;
    }
    static engine::Label* text(FightDialog* dialog) {
        for (engine::Node* child : box(dialog)->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) return label;
        return nullptr;
    }
    // Collects the coins one call at a time and then wins. The assertion ends only this helper
    // when it fails, not the test that called it.
    void win(int coins) {
        for (int i = 0; i < coins; ++i) m_battle->getGoldCallFun();
        m_battle->fightSuccess();
        ASSERT_NE(dialog(), nullptr);
    }
};

TEST_F(FightDialogTest, VictoryCreditsTheBattlesGoldOnceAndShowsIt) {
    GameDataManager* profile = GameDataManager::shareInstance();
    // A starting sum other than zero tells adding from overwriting: 100 plus the 63 coins must
    // give 163.
    profile->setUserGold(100);
    win(63);
    EXPECT_EQ(profile->getUserGold(), 163);
    EXPECT_EQ(dialog()->getZOrder(), GameFightLayer::kDialogZOrder);
    ASSERT_NE(text(dialog()), nullptr);
    EXPECT_EQ(text(dialog())->getString(), "恭喜将军出色完成攻击任务，战役中获得63金币，是否继续闯关？");
    EXPECT_EQ(effectsPlayed("sound/pass.wav"), 1);
    ASSERT_NE(button(dialog(), FightDialog::kMainButtonId), nullptr);
    ASSERT_NE(button(dialog(), FightDialog::kCloseButtonId), nullptr);
    EXPECT_EQ(battletest::imageOf(button(dialog(), FightDialog::kMainButtonId)->getImageSprite()),
              "ui/new_button_ok.png");
    engine::Node* panel = box(dialog());
    // The panel starts flat and unfolds upright in 0.4 seconds; the extra frame allows for
    // rounding at the end of the action.
    EXPECT_FLOAT_EQ(panel->getScaleY(), 0.f);
    runFrames(framesFor(0.4f) + 1);
    EXPECT_FLOAT_EQ(panel->getScaleY(), 1.f);
    runFrames(framesFor(5.0f));
    EXPECT_EQ(profile->getUserGold(), 163);  // not again
}

TEST_F(FightDialogTest, DefeatShowsOnlyItsTitleAndTheCloseButton) {
    // A blood value of zero is enough to lose the battle; no enemy has to fire.
    m_battle->refreshTankBlood(nullptr, 0);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getType(), FIGHT_DIALOG_LOSE);
    EXPECT_EQ(text(dialog()), nullptr);
    EXPECT_EQ(button(dialog(), FightDialog::kMainButtonId), nullptr);
    EXPECT_NE(button(dialog(), FightDialog::kCloseButtonId), nullptr);
    // The defeat title is a picture and not a label, so text() finds nothing and the title is
    // looked for by its image.
    bool title = false;
    for (engine::Node* child : box(dialog())->getChildren())
        title = title || battletest::imageOf(child) == "ui/txt_dell.png";
    EXPECT_TRUE(title);
    EXPECT_EQ(effectsPlayed("sound/pass.wav"), 0);
    EXPECT_TRUE(isFrozen());
}

TEST_F(FightDialogTest, ButtonsLeadOnThroughAOneSecondFade) {
    struct Case {
        bool victory;
        int buttonId;
        bool toLevels;
    };
    // A lost battle has no main button, so three pairs cover every button the two results offer.
    const Case cases[] = {{true, FightDialog::kMainButtonId, true},
                          {true, FightDialog::kCloseButtonId, false},
                          {false, FightDialog::kCloseButtonId, false}};
    GameDataManager* profile = GameDataManager::shareInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttonId);
        profile->setUserGold(0);
        m_battle = startLevel(level(1, 8, {3}), /*arrive=*/false);
        // The profile is put on the same level as the battle, campaign 1, pass 8. Winning there
        // and pressing the main button must open campaign 2.
        profile->setCurrentCopy(1);
        profile->setCurrentPass(8);
        if (c.victory) {
            m_battle->refreshCopter();
            win(5);
        } else {
            // One coin is collected before the defeat, so the 0 expected at the end shows that a
            // lost battle's gold is dropped and not merely that there was none.
            m_battle->getGoldCallFun();
            m_battle->refreshTankBlood(nullptr, 0);
        }
        dialog()->onButtonEvent(button(dialog(), c.buttonId));
        // The two waits straddle the middle of the fade: just short of half a second the battle
        // must still exist, and about 1.1 seconds after the press it must be gone.
        runFrames(framesFor(0.5f) - 2);
        EXPECT_NE(GameFightLayer::shareInstance(), nullptr);  // still fading out
        runFrames(framesFor(0.6f));
        EXPECT_EQ(GameFightLayer::shareInstance(), nullptr);
        if (c.toLevels) {
            ASSERT_NE(GamePassSelectLayer::shareInstance(), nullptr);
            EXPECT_EQ(GamePassSelectLayer::shareInstance()->getCopyId(), 2);  // the next campaign
        } else {
            EXPECT_NE(GameMainScene::shareInstance(), nullptr);
        }
        EXPECT_EQ(profile->getUserGold(), c.victory ? 5 : 0);
    }
}

TEST_F(FightDialogTest, WinningTheFirstBattleEndsTheNewState) {
    m_battle = startBattle(/*arrive=*/true, /*newPlayer=*/true);
    GameDataManager* profile = GameDataManager::shareInstance();
    ASSERT_TRUE(m_battle->isTrial());
    m_battle->fightSuccess();
    EXPECT_FALSE(profile->getIsNew());
    // The trial battle holds this value at 3; the victory itself puts it back to 1, without the
    // player having to leave the scene first.
    EXPECT_EQ(profile->getIntensifyValueFromEquipId(2), 1);
}

}  // namespace
