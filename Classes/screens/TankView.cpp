/*
 * Three holder nodes stay fixed in the slots while the cards change parents between them, and a
 * ring of three nodes records which card stands where. onEnter builds holders, cards and ring. A
 * swipe or a direction key ends in adjustScrollView, which closes touches, hands each card to its
 * new holder through moveCard and shifts the two ring pointers at once. After the animation time
 * openTouch opens touches again and tells the owner the front tank. Touches being disabled is
 * therefore also the mark of a turn under way.
 */
#include "screens/TankView.h"

#include <cmath>

#include "actions/Actions.h"
#include "base/Create.h"
#include "base/RefPtr.h"
#include "core/ControlAction.h"
#include "core/Director.h"
#include "core/Touch.h"
#include "core/TouchDispatcher.h"
#include "screens/TankCell.h"

namespace {
const float kBackScale = 0.5f;
const uint8_t kBackOpacity = 100;

// With a width of 540 the slots stand at x 270, 95 and 445. The z belongs to the holder, so a card
// takes the drawing order of its new slot the moment it changes parents, not when its animation
// ends.
struct Slot {
    float x, y;
    int z;
};
// Front, left, right.
const Slot kSlots[3] = {
    {TankView::kWidth / 2, 20, 3}, {TankView::kWidth / 2 - 175, 85, 2}, {TankView::kWidth / 2 + 175, 85, 1}};
}  // namespace

TankView* TankView::create(engine::Ref* target, SEL_TankViewHandler callback, int frontTankId) {
    return engine::autoreleaseIfInit(new TankView(), &TankView::initLayer, target, callback, frontTankId);
}

bool TankView::initLayer(engine::Ref* target, SEL_TankViewHandler callback, int frontTankId) {
    if (!engine::Layer::init()) return false;
    setContentSize(engine::Size(kWidth, kHeight));
    ignoreAnchorPointForPosition(false);
    setTouchEnabled(true);
    m_pTarget = target;
    m_pfnCallback = callback;
    // An id outside 1 to 3 falls back to tank 1, which keeps the modulo arithmetic in onEnter
    // within the three tanks.
    m_nFrontTankId = frontTankId >= 1 && frontTankId <= 3 ? frontTankId : 1;
    return true;
}

TankView::~TankView() {
    freeRing();
}

// Frees only the ring nodes; the cards belong to the node tree.
void TankView::freeRing() {
    if (!m_pFrontNode) return;
    m_pRightNode->next = nullptr;  // cut the ring, then walk it from the front
    for (TankRingNode* node = m_pFrontNode; node;) {
        TankRingNode* next = node->next;
        delete node;
        node = next;
    }
    // Nulled so that the next call, from onEnter or the destructor, returns at once instead of
    // deleting the nodes twice.
    m_pFrontNode = m_pRightNode = nullptr;
}

void TankView::onEnter() {
    engine::Layer::onEnter();
    // onExit leaves the ring nodes allocated with their cells cleared, so a second entry has to
    // free them before building new ones.
    freeRing();
    TankRingNode* nodes[3] = {};
    for (int i = 0; i < 3; ++i) {
        nodes[i] = new TankRingNode();
        engine::Node* holder = engine::Node::create();
        holder->setPosition(kSlots[i].x, kSlots[i].y);
        addChild(holder, kSlots[i].z);
        // Front, left, right: the ring's order from the front tank on (left is next, right last).
        TankCell* card = TankCell::create((m_nFrontTankId - 1 + i) % 3 + 1);
        // A card that could not be made leaves a null cell, but its node still joins the ring,
        // which must have three members for the turn to work.
        if (!card) continue;
        // Anchored at the middle of its bottom edge, so a card shrinks and grows about its foot
        // and not about its centre.
        card->setAnchorPoint(engine::Vec2(0.5f, 0));
        card->setPosition(0, 0);
        holder->addChild(card);
        if (i > 0) {
            card->setOpacity(kBackOpacity);
            card->setScale(kBackScale);
        }
        nodes[i]->cell = card;
    }
    for (int i = 0; i < 3; ++i) {
        // For i = 0 this gives next 1 and prev 2. With front tank 2 the ring reads 2 in front, 3
        // on the left, 1 on the right.
        nodes[i]->next = nodes[(i + 1) % 3];
        nodes[i]->prev = nodes[(i + 2) % 3];
    }
    // The right node is the front node's prev, and every turn has to keep it so: getLeftCell
    // relies on front->next and freeRing cuts the ring at the right node.
    m_pFrontNode = nodes[0];
    m_pRightNode = nodes[2];
    // A turn cut short by leaving the stage never reopened touches.
    setTouchEnabled(true);
}

void TankView::onExit() {
    engine::Layer::onExit();
    removeAllChildrenWithCleanup(true);
    // The removal above took the cards away, so the pointers to them must go too. The ring is
    // still closed here, hence the walk ends on meeting the front again and not on null.
    for (TankRingNode* node = m_pFrontNode; node;) {
        node->cell = nullptr;
        node = node->next == m_pFrontNode ? nullptr : node->next;
    }
}

void TankView::refreshCard(int tankId) {
    for (TankCell* card : {getFrontCell(), getLeftCell(), getRightCell()})
        if (card && card->getTankId() == tankId) card->refresh();
}

TankCell* TankView::getFrontCell() const {
    return m_pFrontNode ? m_pFrontNode->cell : nullptr;
}

TankCell* TankView::getLeftCell() const {
    return m_pFrontNode ? m_pFrontNode->next->cell : nullptr;
}

TankCell* TankView::getRightCell() const {
    return m_pRightNode ? m_pRightNode->cell : nullptr;
}

void TankView::registerWithTouchDispatcher() {
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 1, false);
}

bool TankView::onTouchBegan(engine::Touch* touch) {
    m_touchBeganPoint = touch->getLocation();
    // Only the hit test uses local coordinates; the swipe is measured between two points as
    // getLocation() gives them.
    const engine::Vec2 local = convertToNodeSpace(m_touchBeganPoint);
    return engine::Rect(0, 0, kWidth, kHeight).containsPoint(local);
}

void TankView::onTouchEnded(engine::Touch* touch) {
    swipeEnded(touch);
}

void TankView::onTouchCancelled(engine::Touch* touch) {
    swipeEnded(touch);
}

void TankView::swipeEnded(engine::Touch* touch) {
    const float x = touch->getLocation().x;
    const float x0 = m_touchBeganPoint.x;
    // The limits are inclusive: a move of exactly 10 points either way is still a tap, and 11
    // turns the carousel.
    if (x >= x0 - kTapSlop && x <= x0 + kTapSlop) return;
    // A second claimed touch ending during a turn must not start another.
    if (!isTouchEnabled()) return;
    adjustScrollView(x - x0);
}

// Changes the card's parent first and animates afterwards, so that its resting place is (0, 0) in
// whichever holder it belongs to. A missing card or holder skips the move.
void TankView::moveCard(TankCell* card, engine::Node* to, bool arrivesInFront, bool leavesFront) {
    if (!card || !to) return;
    // Leaving the old parent may drop the last reference to the card before the new holder takes
    // one.
    engine::RefPtr<TankCell> keep(card);
    engine::Node* from = card->getParent();
    const engine::Vec2 fromPos = from ? from->getPosition() : to->getPosition();
    if (from) card->removeFromParentAndCleanup(true);
    to->addChild(card);
    // The old place expressed in the new holder's space: from the front (270, 20) to the left (95,
    // 85) the card starts at (175, -65) and slides to (0, 0).
    card->setPosition(std::trunc(fromPos.x - to->getPositionX()), std::trunc(fromPos.y - to->getPositionY()));

    engine::FiniteTimeAction* home = engine::MoveTo::create(kTurnSeconds, engine::Vec2(0, 0));
    engine::FiniteTimeAction* look = nullptr;
    if (arrivesInFront) {
        look = engine::Spawn::create(engine::ScaleTo::create(kTurnSeconds, 1.f),
                                     engine::FadeTo::create(kTurnSeconds, 255), nullptr);
    } else if (leavesFront) {
        look = engine::Spawn::create(engine::ScaleTo::create(kTurnSeconds, kBackScale),
                                     engine::FadeTo::create(kTurnSeconds, kBackOpacity), nullptr);
    } else {
        // Going from one back slot to the other, the card already has the small scale, so only its
        // position has to change.
        look = engine::FadeTo::create(kTurnSeconds, kBackOpacity);
    }
    card->runAction(engine::Spawn::create(home, look, nullptr));
}

void TankView::adjustScrollView(float dx) {
    if (!m_pFrontNode || dx == 0) return;
    // Stays off until openTouch; swipeEnded and focusDirection read it to refuse a second turn.
    setTouchEnabled(false);

    TankRingNode* front = m_pFrontNode;
    TankRingNode* left = front->next;
    TankRingNode* right = m_pRightNode;
    // The slots are taken before any card moves, since a moved card has left its holder.
    engine::Node* frontHolder = front->cell ? front->cell->getParent() : nullptr;
    engine::Node* leftHolder = left->cell ? left->cell->getParent() : nullptr;
    engine::Node* rightHolder = right->cell ? right->cell->getParent() : nullptr;

    // With 1 in front, 2 left and 3 right, a negative dx gives 3 in front, 1 left and 2 right; a
    // positive one gives 2 in front, 3 left and 1 right. The ring links never change, only the two
    // entry pointers move.
    if (dx < 0) {
        moveCard(front->cell, leftHolder, false, true);
        moveCard(left->cell, rightHolder, false, false);
        moveCard(right->cell, frontHolder, true, false);
        m_pFrontNode = right;
        m_pRightNode = right->prev;
    } else {
        moveCard(right->cell, leftHolder, false, false);
        moveCard(left->cell, frontHolder, true, false);
        moveCard(front->cell, rightHolder, false, true);
        m_pRightNode = front;
        m_pFrontNode = front->next;
    }
    // Same length as the card animations, so touches open as the cards arrive.
    scheduleOnce(schedule_selector(TankView::openTouch), kTurnSeconds);
}

// Sends a distance just past the tap limit, of which adjustScrollView uses only the sign: Left
// brings the left card forward, Right the right one. Both return true even when a running turn
// ignores them.
bool TankView::focusDirection(engine::ControlAction direction) {
    if (direction != engine::ControlAction::Left && direction != engine::ControlAction::Right) return false;
    // A turn under way takes no swipe, and no key either.
    if (isTouchEnabled())
        adjustScrollView(direction == engine::ControlAction::Left ? kTapSlop + 1 : -kTapSlop - 1);
    return true;
}

void TankView::openTouch(float) {
    setTouchEnabled(true);
    // The pointers moved when the turn began, so this is already the card that has arrived.
    TankCell* front = getFrontCell();
    if (m_pTarget && m_pfnCallback && front) (m_pTarget->*m_pfnCallback)(front->getTankId());
}
