/*
 * Shows a card back up and turns it over to reveal a gold amount. A touch or a direct pick() draws
 * the amount, and openCard() writes it on the face and runs two prepared actions side by side, one
 * per side. When the face has turned in, callfun() reports the pick. Cards under one parent share
 * a single pick: each looks at its siblings' marks before accepting.
 */
#include "battle/CardSprite.h"

#include "actions/Actions.h"
#include "base/Create.h"
#include "base/InspectWriter.h"
#include "base/Random.h"
#include "base/StringUtils.h"
#include "core/Director.h"
#include "core/Touch.h"
#include "core/TouchDispatcher.h"
#include "platform/AudioEngine.h"
#include "scene/Label.h"
#include "scene/Sprite.h"

namespace {

// A missing image leaves an empty side, so the card still holds and shows its value.
engine::Sprite* createSide(const char* image) {
    engine::Sprite* side = image ? engine::Sprite::create(image) : nullptr;
    return side ? side : engine::Sprite::create();
}

}  // namespace

CardSprite* CardSprite::create(const char* faceImage, const char* backImage, float flipTime) {
    return engine::autoreleaseIfInit(new CardSprite(), [&](CardSprite* card) {
        return card->init() && card->initData(faceImage, backImage, flipTime);
    });
}

CardSprite::~CardSprite() {
    if (m_pOpenAction) m_pOpenAction->release();
    if (m_pCloseAction) m_pCloseAction->release();
}

bool CardSprite::initData(const char* faceImage, const char* backImage, float flipTime) {
    setTouchEnabled(true);
    engine::Sprite* face = createSide(faceImage);
    engine::Sprite* back = createSide(backImage);
    if (!face || !back) return false;
    face->setPosition(0, 0);
    face->setVisible(false);
    back->setPosition(0, 0);
    addChild(face, 0, kFaceTag);
    addChild(back, 0, kBackTag);

    // Each side gets half the flip. With 0.6 s, the back turns from 0 to 90 degrees in 0.3 s and
    // hides, then the face appears and turns from 270 to 360, flat again.
    const float half = flipTime / 2;
    // The face waits while the back turns away, then turns in from edge-on.
    m_pOpenAction = engine::Sequence::create(
        engine::DelayTime::create(half), engine::Show::create(),
        engine::OrbitCamera::create(half, 1, 0, 270, 90, 0, 0),
        engine::CallFunc::create(this, callfunc_selector(CardSprite::callfun)), nullptr);
    m_pCloseAction =
        engine::Sequence::create(engine::OrbitCamera::create(half, 1, 0, 0, 90, 0, 0), engine::Hide::create(),
                                 engine::DelayTime::create(half), nullptr);
    if (!m_pOpenAction || !m_pCloseAction) return false;
    // Kept for later turns; an autoreleased action would be gone before the card is touched.
    m_pOpenAction->retain();
    m_pCloseAction->retain();
    // The back's size becomes the card's, and with it the area that takes touches.
    setContentSize(back->getContentSize());
    return true;
}

void CardSprite::openCard() {
    engine::Node* face = getChildByTag(kFaceTag);
    engine::Node* back = getChildByTag(kBackTag);
    if (!face || !back) return;
    // Without this, a second turn would write the new amount over the old label.
    face->removeChildByTag(kValueTag, true);
    engine::Label* value =
        engine::Label::create(engine::StringUtils::format("%d", m_nGoldNum), "Helvetica", 25.8f);
    if (value) {
        value->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        value->setPosition(face->getContentSize().width * 0.5f, 30);
        // As a child of the face, the amount stays hidden until the face shows.
        face->addChild(value, 0, kValueTag);
    }
    // A card turned again starts its flip over rather than running it twice at once.
    face->stopAction(m_pOpenAction);
    back->stopAction(m_pCloseAction);
    face->runAction(m_pOpenAction);
    back->runAction(m_pCloseAction);
}

// Runs at the end of the face's action. A card opened without being picked plays the sound but
// reports nothing.
void CardSprite::callfun() {
    engine::AudioEngine::instance().playEffect("sound/intensify.mp3");
    if (m_bSelected && m_pickTurned) m_pickTurned(*this);
}

// The card's own mark is read first, so the answer holds even without a parent; children of other
// types are skipped.
bool CardSprite::isAnyCardPicked() const {
    if (m_bSelected) return true;
    const engine::Node* parent = getParent();
    if (!parent) return false;
    for (const engine::Node* sibling : parent->getChildren()) {
        const auto* card = dynamic_cast<const CardSprite*>(sibling);
        if (card && card->m_bSelected) return true;
    }
    return false;
}

void CardSprite::registerWithTouchDispatcher() {
    // The last argument swallows the touch, so one claimed by a card goes no further.
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool CardSprite::onTouchBegan(engine::Touch* touch) {
    if (isAnyCardPicked()) return false;
    const engine::Vec2 at = convertToNodeSpace(touch->getLocation());
    const engine::Size size = getContentSize();
    // The sides are centred on the card's origin, so the area starts at minus half the size: a 100
    // by 140 card spans -50 to 50 and -70 to 70.
    const engine::Rect area(-size.width / 2, -size.height / 2, size.width, size.height);
    if (!area.containsPoint(at)) return false;
    pick();
    return true;
}

void CardSprite::pick() {
    // Checked again because pick() can be called without a touch.
    if (isAnyCardPicked()) return;
    const int roll = engine::Random::next() % 100;
    // The amount must be set before openCard(), which prints it. If the percentage were 20, rolls
    // 0 to 19 would give the high amount.
    m_nGoldNum = roll < kHighPickPercent ? kHighPickGold : kLowPickGold;
    openCard();
    m_bSelected = true;
}

// Gives the same centred rectangle as onTouchBegan(), in the card's own space; the two must change
// together.
bool CardSprite::localFocusArea(engine::Rect& area) const {
    const engine::Size size = getContentSize();
    area = engine::Rect(-size.width / 2, -size.height / 2, size.width, size.height);
    return true;
}

void CardSprite::inspect(engine::InspectWriter& writer) const {
    engine::Layer::inspect(writer);
    writer.field("cardId", m_nCardId);
    writer.field("goldNum", m_nGoldNum);
    writer.fieldBool("selected", m_bSelected);
}
