#pragma once
// Every enemy: the ordinary aircraft (create) and the bosses (createBoss). An aircraft flies its
// kind's course, fires its kind's pattern on a timer and removes itself (MSG_ENEMY_GONE, then
// leaving its parent) once it is outside the window or its suicide dive ends. A boss makes its
// entrance, then loops its orbit forever while firing on a fixed interval; it never leaves by
// itself. Fired bullets go to the receiver with MSG_ENEMY_BULLETS_FIRED; two-variant patterns
// alternate from shot to shot, variant 1 first.
//
// The tank is not retained: it is read when a course is built (creation, or entering the stage
// for the dive), never afterwards. Movement is in points per frame, timers in seconds.

#include "combat/CombatCodes.h"
#include "combat/GameFighter.h"
#include "combat/GameSender.h"

namespace engine {
class FiniteTimeAction;
}  // namespace engine

class EnemyFighter : public GameFighter, public GameSender {
public:
    static constexpr int kTypePlane = 1;
    static constexpr int kTypeBoss = 2;

    ~EnemyFighter() override;

    // Null for a kind outside 0 to 12.
    static EnemyFighter* create(int enemyType, int speed, bool moveRight, GameFighter* tank, bool canShoot);
    // Null for a kind outside 1 to 7. The level is not used.
    static EnemyFighter* createBoss(int bossType, int level, GameFighter* tank);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // One shot now (a boss fires its boss pattern); the angle is ignored, patterns aim
    // themselves.
    void shoot(float angle) override;
    void shoot() { shoot(0.f); }
    // The end of the suicide dive: the tank-hit explosion here, then removal.
    void attacked() override;

    virtual int getType() const { return m_nType; }
    virtual void setType(int type) { m_nType = type; }
    virtual float getShootTime() const { return m_fShootTime; }
    virtual void setShootTime(float seconds) { m_fShootTime = seconds; }

    void onDeletePlane();
    // The shot timer: every m_fShootTime seconds, firing only while shooting is allowed.
    void startShoot();
    void endShoot();
    void changeSkill();

    // Flipping acts on the picture; before the picture exists it does nothing.
    void setFlipX(bool flip) override;
    bool isFlipX() const;
    void flipX();

    void bossShoot(float dt);
    void boss12MoveOrbit();
    void boss34MoveOrbit();
    void bossOneMoveOrbit();
    void bossTwoMoveOrbit();
    void bossThreeMoveOrbit();

    int getEnemyType() const { return m_nEnemyType; }
    int getBossType() const { return m_nBossType; }
    int getVariant() const { return m_nVariant; }
    int getSpeed() const { return m_nSpeed; }
    bool isMoveRight() const { return m_bMoveRight; }
    bool isCanShoot() const { return m_bCanShoot; }
    bool isShooting() const;

    Battlefield* battlefield() const override { return getBattlefield(); }

    const char* className() const override { return "EnemyFighter"; }

private:
    EnemyFighter() = default;
    bool initPlane(int enemyType, int speed, bool moveRight, GameFighter* tank, bool canShoot);
    bool initBoss(int bossType, GameFighter* tank);

    void shootCallBack(float dt);
    void startSweep();
    void startDive();
    void startBossEntrance();
    void addBossLights();
    // Fires now, then every interval seconds, and loops the given moves forever.
    void beginOrbit(float interval, engine::FiniteTimeAction* loop);
    bool isInsideWindow() const;
    float tankY() const;

    GameFighter* m_pTank = nullptr;
    int m_nVariant = 1;
    int m_nSpeed = 0;
    bool m_bMoveRight = true;
    int m_nType = kTypePlane;
    float m_fShootTime = 1.0f;
    int m_nEnemyType = ENEMY_SUICIDE;
    int m_nBossType = BOSS_NONE;
    bool m_bCanShoot = true;
    // Courses that start on entering the stage start once, whatever re-parenting follows.
    bool m_bCourseStarted = false;
    bool m_bDeleted = false;
};
