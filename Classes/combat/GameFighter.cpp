/*
 * Builds a fighter as an empty sprite with a picture child and supplies the shared hit box and hit
 * point rules. Both init paths centre the anchor and pass their picture, still or animated, to
 * adoptImage, which gives the fighter its size; the hit box is computed from that size. Shooting
 * and being attacked do nothing here and are left to subclasses.
 */
#include "combat/GameFighter.h"

#include <algorithm>

#include "animate/GameAnimatePacks.h"
#include "base/Create.h"
#include "base/InspectWriter.h"
#include "combat/Battlefield.h"

GameFighter::~GameFighter() {
    removeAllChildrenWithCleanup(true);
    // The pointer does not own the picture, so it is cleared once the children are gone.
    m_pFighterSprite = nullptr;
}

GameFighter* GameFighter::create(const char* imagePath) {
    return engine::autoreleaseIfInit(new GameFighter(), &GameFighter::initFighter, imagePath);
}

GameFighter* GameFighter::createAnimate(const char* animationName) {
    return engine::autoreleaseIfInit(new GameFighter(), &GameFighter::initAnimateFighter, animationName);
}

bool GameFighter::initFighter(const char* imagePath) {
    if (!engine::Sprite::init()) return false;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The result is not checked: init succeeds even when no picture could be made.
    adoptImage(engine::Sprite::create(imagePath ? imagePath : ""));
    return true;
}

bool GameFighter::initAnimateFighter(const char* animationName) {
    if (!engine::Sprite::init()) return false;
    m_strAnimateName = animationName ? animationName : "";
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    adoptImage(GameAnimatePacks::createLoopingSprite(m_strAnimateName.c_str()));
    return true;
}

void GameFighter::adoptImage(engine::Sprite* image) {
    // A missing picture leaves a zero-sized fighter that still fights; the asset check is the
    // art build's job, not a reason to lose the battle.
    m_pFighterSprite = image;
    if (!image) return;
    addChild(image, 0);
    const engine::Size size = image->getContentSize();
    setContentSize(size);
    // Child positions count from the fighter's lower left corner, so half the size is its centre.
    image->setPosition(size.width / 2, size.height / 2);
}

void GameFighter::shoot(float) {}

void GameFighter::attacked() {}

// Takes the corners at a quarter and three quarters of the size, so a 100 by 80 fighter uses (25,
// 20) to (75, 60). They pass through the node's transform, so scale and rotation count, and the
// result is the upright rectangle enclosing all four. A rotated fighter can therefore get a larger
// box.
engine::Rect GameFighter::hitBox() const {
    const engine::Size size = getContentSize();
    const engine::AffineTransform toParent = nodeToParentTransform();
    const engine::Vec2 corners[4] = {
        toParent.apply(engine::Vec2(size.width * 0.25f, size.height * 0.25f)),
        toParent.apply(engine::Vec2(size.width * 0.75f, size.height * 0.25f)),
        toParent.apply(engine::Vec2(size.width * 0.25f, size.height * 0.75f)),
        toParent.apply(engine::Vec2(size.width * 0.75f, size.height * 0.75f)),
    };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const engine::Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

// With 20 points left, a delta of -30 gives 0, not -10. There is no upper limit here, so healing
// callers must apply their own. The bar is refreshed after the new value is stored.
void GameFighter::changeBlood(int delta) {
    setBlood(std::max(0, getBlood() + delta));
    if (Battlefield* field = battlefield()) field->refreshBossHpProgress();
}

void GameFighter::inspect(engine::InspectWriter& writer) const {
    engine::Sprite::inspect(writer);
    writer.field("hp", m_nBlood);
    writer.field("attack", m_nAttact);
}
