/*
 * Moves each projectile and ends it through one exit, onDelete. The factories choose the driver:
 * plain bullets run update, homing missiles and boss missiles play a launch action and then
 * schedule their own step, bolts copy their owner's position, and bombs wait for
 * Boss3BulletCallfun. The flying kinds all pass through move, which applies the velocity and
 * checks the window. Only plain bullets and released bombs may run update, since it replaces a
 * slow velocity, including zero, with one of its own.
 */
#include "combat/GameBullet.h"

#include <algorithm>
#include <cmath>

#include "actions/Actions.h"
#include "animate/GameAnimatePacks.h"
#include "base/Create.h"
#include "base/SteadyMath.h"
#include "combat/Battlefield.h"
#include "combat/PlaneFighter.h"
#include "core/Director.h"
#include "platform/AudioEngine.h"

namespace {
// The game's own quarter and half turn; aim and homing are tuned to these, not to pi.

engine::Size windowSize() {
    return engine::Director::getInstance()->getWinSize();
}
}  // namespace

GameBullet::~GameBullet() {
    // A bullet that never reached the stage may still be scheduled; nothing may call it after this.
    unscheduleAllSelectors();
    unscheduleUpdate();
    stopAllActions();
    m_pTarget = nullptr;
    removeAllChildrenWithCleanup(true);
}

bool GameBullet::initWithImage(const char* imagePath) {
    return engine::Sprite::initWithFile(imagePath ? imagePath : "");
}

GameBullet* GameBullet::create(const char* imagePath, float speedX, float speedY, float acceleration) {
    GameBullet* bullet = engine::autoreleaseIfInit(new GameBullet(), &GameBullet::initWithImage, imagePath);
    if (!bullet) return nullptr;
    bullet->m_fSpeedX = speedX;
    bullet->m_fSpeedY = speedY;
    bullet->m_fAcceleration = acceleration;
    bullet->scheduleUpdate();
    return bullet;
}

GameBullet* GameBullet::createMoveTargetBullet(const char* imagePath, float homingSpeed, engine::Node* target,
                                               float degrees) {
    GameBullet* bullet = engine::autoreleaseIfInit(new GameBullet(), &GameBullet::initWithImage, imagePath);
    if (!bullet) return nullptr;
    bullet->m_fHomingSpeed = homingSpeed;
    bullet->m_pTarget = target;
    bullet->setRotation(degrees);
    // Angles start at straight up and run clockwise, so sine gives x and cosine gives y: 90
    // degrees launches 120 points to the right.
    const float radians = degrees * kDegreesToRadians;
    const engine::Vec2 heading(engine::SteadyMath::sin(radians), engine::SteadyMath::cos(radians));
    bullet->runAction(engine::Sequence::create(engine::MoveBy::create(0.7f, heading * 120),
                                               engine::CallFunc::create([bullet] { bullet->startHoming(); }),
                                               nullptr));
    return bullet;
}

GameBullet* GameBullet::createEffectSkill(const char* animationName, engine::Node* owner, float offsetX) {
    GameBullet* bullet =
        engine::autoreleaseIfInit(new GameBullet(), &GameAnimatePacks::initWithFirstFrame, animationName);
    if (!bullet) return nullptr;
    engine::AudioEngine::instance().playEffect("sound/light.mp3");
    bullet->m_pTarget = owner;
    bullet->m_fOffsetX = offsetX;
    // The anchor at the top centre makes the bolt hang down from the owner's position.
    bullet->setAnchorPoint(engine::Vec2(0.5f, 1.f));
    if (engine::FiniteTimeAction* once = GameAnimatePacks::createAnimateOnce(animationName)) {
        bullet->runAction(engine::Sequence::create(
            once, engine::CallFunc::create([bullet] { bullet->onDelete(); }), nullptr));
    } else {
        // Ending goes through an action even without an animation. A direct onDelete would run
        // before the bullet has a parent, and its once-only flag would then block the real
        // removal.
        bullet->runAction(engine::CallFunc::create([bullet] { bullet->onDelete(); }));
    }
    bullet->schedule(schedule_selector(GameBullet::followOwner));
    return bullet;
}

GameBullet* GameBullet::createBossOne() {
    GameBullet* bullet =
        engine::autoreleaseIfInit(new GameBullet(), &GameBullet::initWithImage, "bullet/boss01_bullet.png");
    if (!bullet) return nullptr;
    if (engine::Sprite* glow = GameAnimatePacks::createLoopingSprite("boss01_bullet_light")) {
        const engine::Size size = bullet->getContentSize();
        glow->setPosition(size.width + 20, size.height / 2);
        bullet->addChild(glow, -1);
    }
    // The turn is worked out only after the drop and the short rebound, so the missile aims from
    // where it actually ends up.
    bullet->runAction(engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Vec2(0, -200)),
                                               engine::MoveBy::create(0.1f, engine::Vec2(0, 20)),
                                               engine::CallFunc::create([bullet] { bullet->bossOneTurn(); }),
                                               nullptr));
    return bullet;
}

GameBullet* GameBullet::createBoss3Bullet() {
    return engine::autoreleaseIfInit(new GameBullet(), &GameBullet::initWithImage, "bullet/bomb_bullet.png");
}

// The speed is set before update starts; from zero, update would send the unrotated bomb upwards
// at 2 points per frame.
void GameBullet::Boss3BulletCallfun() {
    m_fSpeedX = 0;
    m_fSpeedY = -8;
    scheduleUpdate();
}

// Only the sideways share of the distance counts. A target 60 right and 80 up gives a cosine of
// 0.6 and an angle of about 0.64; one 60 right and 80 down gives the same angle, so the result
// never points downwards.
float GameBullet::aimAngle(const engine::Vec2& from, const engine::Vec2& to) {
    const engine::Vec2 d = to - from;
    const float length = d.length();
    if (!(length > 0) || !std::isfinite(length)) return 0.f;
    // Rounding can push the cosine a hair past 1, where acos has no value.
    const float cosine = std::clamp(d.x / length, -1.f, 1.f);
    return kQuarterTurn - engine::SteadyMath::acos(cosine);
}

void GameBullet::update(float dt) {
    const float a = getRotation() * kDegreesToRadians;
    // Above 2 points per frame the acceleration works along the picture's rotation, not along the
    // current velocity. At or below that, the velocity is replaced by 2 along the rotation.
    if (m_fSpeedX * m_fSpeedX + m_fSpeedY * m_fSpeedY > 4) {
        m_fSpeedX += dt * m_fAcceleration * engine::SteadyMath::sin(a);
        m_fSpeedY += dt * m_fAcceleration * engine::SteadyMath::cos(a);
    } else {
        m_fSpeedX = 2 * engine::SteadyMath::sin(a);
        m_fSpeedY = 2 * engine::SteadyMath::cos(a);
    }
    move();
}

void GameBullet::move() {
    engine::Vec2 position = getPosition();
    position.y += m_fSpeedY;
    position.x += m_fSpeedX;
    setPosition(position);
    const engine::Size window = windowSize();
    // Must stay the last step here and in the callers, because leaving the parent can release the
    // last reference to this bullet.
    if (!engine::Rect(0, 0, window.width, window.height).containsPoint(position)) onDelete();
}

void GameBullet::onDelete() {
    if (m_bDeleted) return;
    // Set before the message goes out, so a receiver that calls back into onDelete cannot cause a
    // second message or removal.
    m_bDeleted = true;
    const bool tankKind = m_nBulletType == BULLET_TANK_SHELL || m_nBulletType == BULLET_TANK_MISSILE;
    sendObject(tankKind ? MSG_TANK_BULLET_GONE : MSG_ENEMY_BULLET_GONE, this);
    removeFromParentAndCleanup(true);
}

void GameBullet::startHoming() {
    schedule(schedule_selector(GameBullet::homingStep));
}

void GameBullet::homingStep(float) {
    Battlefield* battle = getBattlefield();
    engine::Vec2 aim;
    // The retained pointer stays valid after the enemy has left, so membership of the battle's
    // list decides whether to follow. Once lost, the target is dropped for good and the missile
    // flies up and out of the window.
    if (m_pTarget && battle && battle->hasEnemy(m_pTarget.get())) {
        aim = m_pTarget->getPosition();
    } else {
        m_pTarget = nullptr;
        aim = engine::Vec2(getPositionX(), windowSize().height + 200);
    }
    const float theta = aimAngle(getPosition(), aim);
    setRotation(theta * 180 / kHalfTurn);
    // The velocity is rebuilt every frame at constant speed: with a homing speed of 10 and a
    // target 60 right and 80 up it is about (6, 8).
    m_fSpeedX = m_fHomingSpeed * engine::SteadyMath::sin(theta);
    m_fSpeedY = m_fHomingSpeed * engine::SteadyMath::cos(theta);
    move();
}

void GameBullet::followOwner(float) {
    Battlefield* battle = getBattlefield();
    // A bolt whose owner has left the battle ends at once, cutting its animation short.
    if (!battle || !m_pTarget || !battle->hasChild(m_pTarget.get())) {
        m_pTarget = nullptr;
        onDelete();
        return;
    }
    setPosition(m_pTarget->getPosition() + engine::Vec2(m_fOffsetX, 0));
}

// Fixes the heading once, then spends a second turning on the spot, so a tank that moves meanwhile
// is not tracked. With the missile 300 right of and 400 above the tank, the cosine is 0.6, the
// velocity (-4.2, -5.6) and the rotation about -53 degrees. The sine is not negative here, so it
// never flies upwards.
void GameBullet::bossOneTurn() {
    float theta = kQuarterTurn;  // straight down when there is no tank to aim at
    Battlefield* battle = getBattlefield();
    if (battle && battle->getTank()) {
        const engine::Vec2 d = getPosition() - battle->getTank()->getPosition();
        const float length = d.length();
        if (length > 0 && std::isfinite(length))
            theta = engine::SteadyMath::acos(std::clamp(d.x / length, -1.f, 1.f));
    }
    m_fHomingSpeed = 7;
    m_fSpeedX = -7 * engine::SteadyMath::cos(theta);
    m_fSpeedY = -7 * engine::SteadyMath::sin(theta);
    runAction(engine::Sequence::create(engine::RotateTo::create(1.f, -theta * 180 / kHalfTurn),
                                       engine::CallFunc::create([this] { bossOneFly(); }), nullptr));
}

void GameBullet::bossOneFly() {
    schedule(schedule_selector(GameBullet::flyStep));
}

void GameBullet::flyStep(float) {
    move();
}
