/*
 * Runs an enemy aircraft or boss from creation to removal. Crossing aircraft are moved by
 * update(), while the suicide plane, the sweepers and the bosses follow action chains that trigger
 * the next stage through callbacks. Timers lead to shoot() or bossShoot(), which build a bullet
 * list, send it to the receiver and switch the variant for the next shot. Ordinary aircraft leave
 * through onDeletePlane(), reached from the window test or at the end of a dive. Courses that
 * depend on the stage wait for onEnter().
 */
#include "combat/EnemyFighter.h"

#include "actions/Actions.h"
#include "animate/GameAnimatePacks.h"
#include "base/Create.h"
#include "base/StringUtils.h"
#include "combat/Battlefield.h"
#include "combat/CombatCodes.h"
#include "combat/EnemyBulletSkill.h"
#include "core/Director.h"

namespace {
// The sweep and the heavy bosses level out this far above the tank.
constexpr float kLowPassAboveTank = 350.f;
// The window test allows this much beyond half the aircraft on every side.
constexpr float kWindowMargin = 5.f;

engine::Size windowSize() {
    return engine::Director::getInstance()->getWinSize();
}
}  // namespace

EnemyFighter::~EnemyFighter() {
    // An aircraft that never reached the stage still has its course queued; nothing may run it now.
    unscheduleAllSelectors();
    unscheduleUpdate();
    stopAllActions();
    m_pTank = nullptr;
}

EnemyFighter* EnemyFighter::create(int enemyType, int speed, bool moveRight, GameFighter* tank,
                                   bool canShoot) {
    if (enemyType < ENEMY_SUICIDE || enemyType > ENEMY_SWEEP_LAST) return nullptr;
    return engine::autoreleaseIfInit(new EnemyFighter(), &EnemyFighter::initPlane, enemyType, speed,
                                     moveRight, tank, canShoot);
}

EnemyFighter* EnemyFighter::createBoss(int bossType, int, GameFighter* tank) {
    if (bossType < BOSS_FIRST || bossType > BOSS_LAST) return nullptr;
    return engine::autoreleaseIfInit(new EnemyFighter(), &EnemyFighter::initBoss, bossType, tank);
}

bool EnemyFighter::initPlane(int enemyType, int speed, bool moveRight, GameFighter* tank, bool canShoot) {
    // The picture comes first because the courses below compute with its size. Kind 7 loads
    // enemy/plain07.png; the suicide plane is an animation instead.
    const bool built =
        enemyType == ENEMY_SUICIDE
            ? initAnimateFighter("suicide_plain")
            : initFighter(engine::StringUtils::format("enemy/plain%02d.png", enemyType).c_str());
    if (!built) return false;
    m_nEnemyType = enemyType;
    m_nSpeed = speed;
    m_bMoveRight = moveRight;
    m_pTank = tank;
    m_bCanShoot = canShoot;
    scheduleUpdate();
    // Sweepers place themselves and hold fire until they have levelled out. The other kinds are
    // placed by the battle and start their shooting timer now; for the suicide plane that timer
    // only ever builds empty lists.
    if (enemyType >= ENEMY_SWEEP_FIRST) {
        startSweep();
    } else {
        // The dive itself starts on entering the stage, where the battle has placed it.
        startShoot();
    }
    return true;
}

bool EnemyFighter::initBoss(int bossType, GameFighter* tank) {
    // Kinds 1 to 4 use the super pictures and 5 to 7 the boss pictures counted from 1 again, so
    // kind 6 loads enemy/boss02.png.
    const std::string image = bossType <= 4 ? engine::StringUtils::format("enemy/super%02d.png", bossType)
                                            : engine::StringUtils::format("enemy/boss%02d.png", bossType - 4);
    if (!initFighter(image.c_str())) return false;
    m_nBossType = bossType;
    // No aircraft kind: a boss must never pass for the suicide plane (kind 0).
    m_nEnemyType = -1;
    m_nType = kTypeBoss;
    m_pTank = tank;
    // The lights and the entrance both branch on the boss kind, and the entrance also reads the
    // tank's height, so the fields above must be set by now.
    addBossLights();
    startBossEntrance();
    return true;
}

void EnemyFighter::onEnter() {
    GameFighter::onEnter();
    // Entering the stage a second time must not start another dive or orbit on top of the first.
    if (m_bCourseStarted) return;
    if (m_nBossType == BOSS_NONE && m_nEnemyType == ENEMY_SUICIDE) {
        m_bCourseStarted = true;
        startDive();
    } else if (m_nBossType == BOSS_SUPER_ONE || m_nBossType == BOSS_SUPER_TWO) {
        // These have no entrance; their first shot waits for the stage, where the receiver is
        // already set, so it is not lost.
        m_bCourseStarted = true;
        boss12MoveOrbit();
    }
}

void EnemyFighter::onExit() {
    GameFighter::onExit();
    unscheduleUpdate();
    unscheduleAllSelectors();
    removeAllChildrenWithCleanup(true);
    // The fighter's sprite goes with the children removed above; clearing the pointer lets
    // setFlipX() and isFlipX() fall back to doing nothing and to false.
    m_pFighterSprite = nullptr;
}

void EnemyFighter::update(float) {
    // Bosses wait outside the window before their entrance and turn beyond its edge, so they are
    // exempt from the window test.
    if (m_nBossType != BOSS_NONE) return;
    if (m_nEnemyType != ENEMY_SUICIDE && m_nEnemyType < ENEMY_SWEEP_FIRST) {
        // The speed is a distance per update call, not per second: the elapsed time is ignored.
        setPositionX(getPositionX() + static_cast<float>(m_bMoveRight ? m_nSpeed : -m_nSpeed));
    }
    // Stays last: removal may release this object, so no member may be touched afterwards.
    if (!isInsideWindow()) onDeletePlane();
}

bool EnemyFighter::isInsideWindow() const {
    const engine::Size window = windowSize();
    const engine::Size size = getContentSize();
    // Centre positions are allowed half the aircraft plus 5 beyond each edge. In a window 800
    // wide, an aircraft 100 wide may have x from -55 to 855.
    const engine::Rect area(-size.width / 2 - kWindowMargin, -size.height / 2 - kWindowMargin,
                            window.width + size.width + 2 * kWindowMargin,
                            window.height + size.height + 2 * kWindowMargin);
    return area.containsPoint(getPosition());
}

float EnemyFighter::tankY() const {
    // Without a tank the low pass is still defined: 100 + 350 puts it at height 450.
    return m_pTank ? m_pTank->getPositionY() : kTankRowY;
}

void EnemyFighter::startSweep() {
    const engine::Size window = windowSize();
    const engine::Size size = getContentSize();
    const float x = window.width / 2;
    const float top = size.height / 2 + window.height;
    // Left by halfPass, right by twice that, then left again ends back in the middle. With a
    // window 800 and an aircraft 100 wide, x goes 400, 50, 750, 400.
    const float halfPass = window.width / 2 - size.width / 2;
    // The start is just hidden yet within the window test, or the first update would delete the
    // aircraft. Window 600 and aircraft 80 high: it starts at 640, the limit is 645, and the exit
    // at 651 lies past it.
    setPosition(x, top);
    // The tank's height is read once, here, so the low pass does not follow later changes. The
    // shooting timer runs only during the 8 s of level flight.
    runAction(
        engine::Sequence::create(engine::MoveTo::create(2.f, engine::Vec2(x, tankY() + kLowPassAboveTank)),
                                 engine::CallFunc::create([this] { startShoot(); }),
                                 engine::MoveBy::create(2.f, engine::Vec2(-halfPass, 0)),
                                 engine::MoveBy::create(4.f, engine::Vec2(window.width - size.width, 0)),
                                 engine::MoveBy::create(2.f, engine::Vec2(-halfPass, 0)),
                                 engine::CallFunc::create([this] { endShoot(); }),
                                 // Ends just beyond the window test, so the aircraft removes itself.
                                 engine::MoveTo::create(2.f, engine::Vec2(x, top + 11)), nullptr));
}

void EnemyFighter::startDive() {
    const engine::Vec2 start = getPosition();
    // The target is where the tank stands as the dive begins; a tank that moves away is not
    // followed. Without a tank the plane comes down to the bottom edge below its start.
    const engine::Vec2 end = m_pTank ? m_pTank->getPosition() : engine::Vec2(start.x, 0);
    engine::BezierConfig curve;
    curve.endPosition = end;
    // With both control points midway and 40 above the start, the plane rises a little before it
    // drops: from (100, 500) to a tank at (300, 100) the control point is (200, 540).
    curve.controlPoint_1 = engine::Vec2((end.x + start.x) / 2, start.y + 40);
    curve.controlPoint_2 = curve.controlPoint_1;
    runAction(engine::Sequence::create(engine::BezierTo::create(2.0f, curve),
                                       engine::CallFunc::create([this] { attacked(); }), nullptr));
}

void EnemyFighter::shootCallBack(float) {
    // The permission is tested at every tick, so the timer runs even for an aircraft that may not
    // shoot.
    if (m_bCanShoot) shoot();
}

void EnemyFighter::startShoot() {
    schedule(schedule_selector(EnemyFighter::shootCallBack), m_fShootTime);
}

void EnemyFighter::endShoot() {
    // Stops only this timer; the one beginOrbit() sets on bossShoot() is separate and keeps going.
    unschedule(schedule_selector(EnemyFighter::shootCallBack));
}

bool EnemyFighter::isShooting() const {
    // Looks at the ordinary timer alone, so a boss firing only through its orbit reads as not
    // shooting.
    return isScheduled(schedule_selector(EnemyFighter::shootCallBack));
}

void EnemyFighter::shoot(float) {
    if (m_nBossType != BOSS_NONE) {
        bossShoot(0);
        return;
    }
    EnemyBulletSkill* skill = EnemyBulletSkill::create(this, m_nEnemyType, 1, m_nVariant);
    // The list belongs to the autoreleased builder, so the receiver has to keep the bullets it
    // wants, not the list.
    sendList(MSG_ENEMY_BULLETS_FIRED, skill->getBullets());
    changeSkill();
}

void EnemyFighter::bossShoot(float) {
    EnemyBulletSkill* skill = EnemyBulletSkill::createBossSkill(this, m_nBossType, 1, m_nVariant);
    sendList(MSG_ENEMY_BULLETS_FIRED, skill->getBullets());
    changeSkill();
}

void EnemyFighter::changeSkill() {
    // Every shot flips 1 to 2 and back, so kinds with two patterns alternate them; for the others
    // it changes nothing.
    m_nVariant = m_nVariant == 1 ? 2 : 1;
}

void EnemyFighter::onDeletePlane() {
    // The window test and the end of a dive can both get here; the flag keeps the farewell message
    // to one.
    if (m_bDeleted) return;
    m_bDeleted = true;
    // Sent before the removal, while this object is still on the battlefield and the receiver can
    // look it up.
    sendObject(MSG_ENEMY_GONE, this);
    removeFromParentAndCleanup(true);
}

void EnemyFighter::attacked() {
    // The explosion needs the plane's position, so it comes before the removal. Without a
    // battlefield only the effect is skipped.
    if (Battlefield* field = getBattlefield()) field->tankHittedEffect(this);
    onDeletePlane();
}

void EnemyFighter::setFlipX(bool flip) {
    if (!m_pFighterSprite) return;
    m_pFighterSprite->setFlipX(flip);
    // Kept in step so the fighter reads the same through a plain sprite pointer.
    engine::Sprite::setFlipX(flip);
}

bool EnemyFighter::isFlipX() const {
    // Enemy bullets read this to choose the side of their diagonal; true means facing left.
    return m_pFighterSprite && m_pFighterSprite->isFlipX();
}

void EnemyFighter::flipX() {
    setFlipX(!isFlipX());
}

void EnemyFighter::addBossLights() {
    const engine::Size size = getContentSize();
    if (m_nBossType == BOSS_ONE) {
        // Measured from the picture's lower left corner, so the flames sit at or beyond the right
        // edge; order -1 draws them behind the boss.
        const engine::Vec2 places[2] = {engine::Vec2(size.width + 20, 110), engine::Vec2(size.width, 175)};
        for (const engine::Vec2& place : places) {
            if (engine::Sprite* flame = GameAnimatePacks::createLoopingSprite("boss01_bullet_light")) {
                flame->setPosition(place);
                addChild(flame, -1);
            }
        }
    } else if (m_nBossType == BOSS_THREE) {
        if (engine::Sprite* glow = GameAnimatePacks::createLoopingSprite("boss03_light")) {
            glow->setPosition(150, 50);
            addChild(glow, 1);
        }
    }
}

void EnemyFighter::startBossEntrance() {
    const engine::Size window = windowSize();
    const engine::Size size = getContentSize();
    const float w = size.width;
    const float h = size.height;
    switch (m_nBossType) {
        case BOSS_SUPER_ONE:
        case BOSS_SUPER_TWO:
            // The orbit starts on entering the stage.
            setPosition(-w / 2, window.height - 150);
            break;
        case BOSS_SUPER_THREE:
        case BOSS_SUPER_FOUR:
            // Starts just above the window; the orbit, and with it the first shot, begins only
            // after the 2 s descent.
            setPosition(window.width / 2, h / 2 + window.height);
            runAction(engine::Sequence::create(
                engine::MoveTo::create(2.f, engine::Vec2(window.width / 2, tankY() + kLowPassAboveTank)),
                engine::CallFunc::create([this] { boss34MoveOrbit(); }), nullptr));
            break;
        case BOSS_ONE:
        case BOSS_TWO:
            // Starts just beyond the right edge and slides in by its own width, ending flush with
            // it: window 800 and boss 200 wide take x from 900 to 700.
            setPosition(w / 2 + window.width, window.height - h / 2);
            runAction(engine::Sequence::create(engine::MoveBy::create(2.f, engine::Vec2(-w, 0)),
                                               engine::CallFunc::create([this] {
                                                   if (m_nBossType == BOSS_ONE) {
                                                       bossOneMoveOrbit();
                                                   } else {
                                                       bossTwoMoveOrbit();
                                                   }
                                               }),
                                               nullptr));
            break;
        case BOSS_THREE:
            // Drops in at the right end of the top by its height plus 20. In a window 600 high, a
            // boss 160 high goes from 680 to 500, leaving a gap of 20 above it.
            setPosition(window.width - w / 2, h / 2 + window.height);
            runAction(engine::Sequence::create(engine::MoveBy::create(2.f, engine::Vec2(0, -h - 20)),
                                               engine::CallFunc::create([this] { bossThreeMoveOrbit(); }),
                                               nullptr));
            break;
        default:
            break;
    }
}

void EnemyFighter::beginOrbit(float interval, engine::FiniteTimeAction* loop) {
    // Fires at once, then at every interval. The loop repeats without end, so it must finish where
    // it began or the boss would drift with each round.
    bossShoot(0);
    schedule(schedule_selector(EnemyFighter::bossShoot), interval);
    runAction(engine::RepeatForever::create(loop));
}

void EnemyFighter::boss12MoveOrbit() {
    const engine::Size window = windowSize();
    const float w = getContentSize().width;
    const float y = getPositionY();
    // The turn happens fully outside the window, where the flip is not seen; the second flip
    // restores the facing for the next round of 8 s.
    beginOrbit(1.0f,
               engine::Sequence::create(engine::MoveTo::create(4.f, engine::Vec2(w / 2 + window.width, y)),
                                        engine::CallFunc::create([this] { flipX(); }),
                                        engine::MoveTo::create(4.f, engine::Vec2(-w / 2, y)),
                                        engine::CallFunc::create([this] { flipX(); }), nullptr));
}

void EnemyFighter::boss34MoveOrbit() {
    const engine::Size window = windowSize();
    const float w = getContentSize().width;
    const float y = getPositionY();
    // Half the way in 2 s and the full way in 4 s keep one pace. The 8 s loop starts and ends in
    // the middle and spans two firing intervals.
    beginOrbit(4.0f, engine::Sequence::create(
                         engine::MoveTo::create(2.f, engine::Vec2(w / 2, y)),
                         engine::MoveTo::create(4.f, engine::Vec2(window.width - w / 2, y)),
                         engine::MoveTo::create(2.f, engine::Vec2(window.width / 2, y)), nullptr));
}

void EnemyFighter::bossOneMoveOrbit() {
    const engine::Size window = windowSize();
    const engine::Size size = getContentSize();
    const float y = getPositionY();
    // The entrance leaves y at the window height minus half the boss, which closes the loop.
    // Window 600 and boss 200 high: along 500 to the middle, down to 300, right along 300, then up
    // to 500 again.
    beginOrbit(1.5f, engine::Sequence::create(
                         engine::MoveTo::create(4.f, engine::Vec2(window.width / 2, y)),
                         engine::MoveBy::create(3.f, engine::Vec2(size.width / 2, -size.height)),
                         engine::MoveTo::create(3.f, engine::Vec2(window.width - size.width / 2,
                                                                  window.height - 1.5f * size.height)),
                         engine::MoveBy::create(3.f, engine::Vec2(0, size.height)), nullptr));
}

void EnemyFighter::bossTwoMoveOrbit() {
    const float h = getContentSize().height;
    // Equal moves down and up cancel out, so no absolute position is needed.
    beginOrbit(2.0f, engine::Sequence::create(engine::MoveBy::create(2.f, engine::Vec2(0, -h)),
                                              engine::MoveBy::create(2.f, engine::Vec2(0, h)), nullptr));
}

void EnemyFighter::bossThreeMoveOrbit() {
    // The distance between touching the right and the left edge: window 800 and boss 300 wide give
    // 500, so x swings between 650 and 150.
    const float span = windowSize().width - getContentSize().width;
    beginOrbit(2.0f, engine::Sequence::create(engine::MoveBy::create(4.f, engine::Vec2(-span, 0)),
                                              engine::MoveBy::create(4.f, engine::Vec2(span, 0)), nullptr));
}
