#pragma once
// One face-down card of the victory reward. Tapping it (when no card of the same box has been
// picked yet) draws its value, 1600 at 30 % or 500 at 70 %, and turns it over: the back turns
// edge-on in the first half of the flip time and disappears, then the face turns from edge-on to
// flat. The face and the back are centred on the card's origin; the card's content size is the
// back's size and a tap counts inside (-w/2, -h/2, w, h).
//
// Touch: targeted, swallowing, priority -128 while on the stage and enabled. Keys and pads: an
// unpicked card takes the focus while it takes taps, and a press on it is a tap.
// Ownership: the two halves of the flip are retained by the card. When the pick's turn ends the
// card calls its pick callback (set by the box that deals it); a card without one credits
// nothing.

#include <functional>

#include "core/Focusable.h"
#include "scene/Layer.h"

namespace engine {
class Action;
class Sprite;
class Touch;
}  // namespace engine

class CardSprite : public engine::Layer, public engine::Focusable {
public:
    static constexpr int kFaceTag = 1;
    static constexpr int kBackTag = 2;
    static constexpr int kValueTag = 520;
    static constexpr int kTouchPriority = -128;
    // Chance, in percent, that the pick is worth the higher of its two values.
    static constexpr int kHighPickPercent = 30;
    static constexpr int kHighPickGold = 1600;
    static constexpr int kLowPickGold = 500;

    static CardSprite* create(const char* faceImage, const char* backImage, float flipTime);
    ~CardSprite() override;

    bool initData(const char* faceImage, const char* backImage, float flipTime);

    // Called with the card when it is the pick and its turn has ended.
    using PickTurnedCallback = std::function<void(CardSprite& card)>;
    void setPickTurnedCallback(PickTurnedCallback callback) { m_pickTurned = std::move(callback); }

    // Shows the value on the face and turns the card over.
    void openCard();
    // End of a turn.
    void callfun();

    int getGoldNum() const { return m_nGoldNum; }
    void setGoldNum(int gold) { m_nGoldNum = gold; }
    int getCardId() const { return m_nCardId; }
    void setCardId(int id) { m_nCardId = id; }
    bool isSelected() const { return m_bSelected; }

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;

    bool acceptsFocus() const override { return isTouchEnabled() && !isAnyCardPicked(); }
    void focusPressEnded() override { pick(); }
    bool localFocusArea(engine::Rect& area) const override;

    const char* className() const override { return "CardSprite"; }
    void inspect(engine::InspectWriter& writer) const override;

private:
    CardSprite() = default;

    // Whether this card or one beside it in the same box is already the pick.
    bool isAnyCardPicked() const;
    // Draws the value and turns the card over: what a tap on it does.
    void pick();

    bool m_bSelected = false;
    int m_nGoldNum = 0;
    int m_nCardId = 0;
    engine::Action* m_pOpenAction = nullptr;
    engine::Action* m_pCloseAction = nullptr;
    PickTurnedCallback m_pickTurned;
};
