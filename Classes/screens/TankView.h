#pragma once
// The hangar's three-slot tank carousel (540 x 255, placed by its anchor): one card large in
// front, two small and faded behind. A horizontal swipe (more than 10 points) rotates every
// card one slot over 0.6 s; swipes during the turn are ignored. When the turn is over the owner
// is told which tank is in front. Touch: targeted, priority 1, not swallowing. The owner is not
// retained and must outlive the carousel. Keys and pads: the carousel takes the focus, and left
// and right on it turn it as a swipe would (ignored during a turn).

#include "base/Geometry.h"
#include "core/Focusable.h"
#include "scene/Layer.h"

class TankCell;

// A carousel callback: a member function of the owner taking the id of the tank in front.
typedef void (engine::Ref::*SEL_TankViewHandler)(int tankId);
#define tankview_selector(_SELECTOR) static_cast<SEL_TankViewHandler>(&_SELECTOR)

class TankView : public engine::Layer, public engine::Focusable {
public:
    static constexpr float kWidth = 540;
    static constexpr float kHeight = 255;
    static constexpr float kTurnSeconds = 0.6f;
    static constexpr float kTapSlop = 10.f;

    // frontTankId (1 to 3) is the tank in front when the carousel enters the stage.
    static TankView* create(engine::Ref* target, SEL_TankViewHandler callback, int frontTankId = 1);
    bool initLayer(engine::Ref* target, SEL_TankViewHandler callback, int frontTankId);
    ~TankView() override;

    // Rotates one step: dx < 0 to the left (the right card comes to the front), dx > 0 to the
    // right (the left card comes to the front).
    void adjustScrollView(float dx);
    // Takes swipes again and reports the front tank.
    void openTouch(float dt = 0.f);

    // Reads the card of the tank again from the profile (after an upgrade), wherever it stands.
    void refreshCard(int tankId);

    TankCell* getFrontCell() const;
    TankCell* getLeftCell() const;
    TankCell* getRightCell() const;

    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    void focusPressEnded() override {}
    bool focusDirection(engine::ControlAction direction) override;

    const char* className() const override { return "TankView"; }

private:
    // One card's place in the ring; next runs front -> left -> right -> front.
    struct TankRingNode {
        TankRingNode* prev = nullptr;
        TankRingNode* next = nullptr;
        TankCell* cell = nullptr;  // owned by the node tree
    };

    TankView() = default;
    void freeRing();
    void swipeEnded(engine::Touch* touch);
    // Moves a card into another slot's holder without a jump and animates it home.
    void moveCard(TankCell* card, engine::Node* to, bool arrivesInFront, bool leavesFront);

    TankRingNode* m_pFrontNode = nullptr;
    TankRingNode* m_pRightNode = nullptr;
    engine::Vec2 m_touchBeganPoint;
    engine::Ref* m_pTarget = nullptr;
    SEL_TankViewHandler m_pfnCallback = nullptr;
    int m_nFrontTankId = 1;
};
