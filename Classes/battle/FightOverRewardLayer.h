#pragma once
// The five-card reward shown after every victory, above the victory dialog. The box drops in
// from one screen above; the player taps one card, whose value is drawn when it is tapped; when
// its turn ends the gold is credited once, the four values left are dealt to the other cards at
// random and a message names the gain; confirming it turns the other cards over. The close
// button removes the box in every state; a pick whose turn has not ended by then credits nothing.
//
// A modal layer (ModalLayer: the shade, every touch swallowed). The live box is published through
// shareInstance() from initLayer until it is destroyed. The cards and the values still to be
// dealt exist only while the box is on the stage.

#include <vector>

#include "base/CurrentInstance.h"
#include "base/RefArray.h"
#include "ui/ModalLayer.h"
#include "ui/UIButtonObject.h"

class CardSprite;

class FightOverRewardLayer : public ModalLayer, public engine::CurrentInstance<FightOverRewardLayer> {
public:
    static constexpr int kBoxTag = 520;
    static constexpr int kCloseButtonId = 2;
    static constexpr int kCardCount = 5;
    static constexpr float kFlipTime = 0.5f;

    static FightOverRewardLayer* create();
    // The live reward box, or null.
    static FightOverRewardLayer* shareInstance() { return current(); }
    // The card values, in the order they are dealt from.
    static const std::vector<int>& cardValues();

    ~FightOverRewardLayer() override;

    bool initLayer();
    void onEnter() override;
    void onExit() override;

    // The picked card has finished turning over.
    void touchCardCallfun(int cardId, int gold);
    void dialogConfirmCallback(engine::Ref* sender, ControlEvent event);
    // Turns over every card but the pick, once.
    void openAllCard();
    // Removes the first occurrence of value from the values still to be dealt.
    void removeGoldFromVector(int value);
    void onButtonEvent(engine::Ref* sender, ControlEvent event);

    // Whether card is one of the cards of this box on the stage now.
    bool holdsCard(const CardSprite* card) const;
    const engine::RefArray<CardSprite>& getCards() const { return m_pCards; }
    const std::vector<int>& getGoldValues() const { return m_vGoldValues; }
    int getChosenCard() const { return m_nChosenCard; }
    bool isAllOpened() const { return m_bAllOpened; }

    const char* className() const override { return "FightOverRewardLayer"; }

protected:
    // Covers the new window, its box kept in the middle (WindowFollow).
    void layoutForWindow(const engine::Size& window) override;

private:
    FightOverRewardLayer() = default;

    engine::RefArray<CardSprite> m_pCards;
    std::vector<int> m_vGoldValues;
    int m_nChosenCard = -1;
    bool m_bAllOpened = false;
};
