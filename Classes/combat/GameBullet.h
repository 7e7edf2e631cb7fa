#pragma once
// Every projectile: tank shells, homing missiles, the rampage fan, enemy bullets, boss
// missiles, falling bombs and lightning bolts. A bullet moves itself in points per frame,
// ends itself when it leaves the window or finishes, and then tells its receiver (tank kinds
// with MSG_TANK_BULLET_GONE, every other kind with MSG_ENEMY_BULLET_GONE) before leaving its
// parent. A homing target or a bolt's owner is retained and followed only while the battle's
// lists or children still hold it.

#include "base/RefPtr.h"
#include "combat/CombatCodes.h"
#include "combat/GameSender.h"
#include "scene/Sprite.h"

class GameBullet : public engine::Sprite, public GameSender {
public:
    ~GameBullet() override;

    // A plain bullet; its per-frame update starts at once.
    static GameBullet* create(const char* imagePath, float speedX, float speedY, float acceleration);
    // Launches along `degrees` for 0.7 s, then steers at target every frame.
    static GameBullet* createMoveTargetBullet(const char* imagePath, float homingSpeed, engine::Node* target,
                                              float degrees);
    // Plays the animation once below its owner, following it, then ends.
    static GameBullet* createEffectSkill(const char* animationName, engine::Node* owner, float offsetX);
    // Drops, turns towards the tank once, then flies straight.
    static GameBullet* createBossOne();
    // Hangs still until Boss3BulletCallfun drops it.
    static GameBullet* createBoss3Bullet();

    virtual int getBulletType() const { return m_nBulletType; }
    virtual void setBulletType(int type) { m_nBulletType = type; }
    virtual int getAttact() const { return m_nAttact; }
    virtual void setAttact(int attact) { m_nAttact = attact; }
    virtual float getSpeedX() const { return m_fSpeedX; }
    virtual void setSpeedX(float speed) { m_fSpeedX = speed; }
    virtual float getSpeedY() const { return m_fSpeedY; }
    virtual void setSpeedY(float speed) { m_fSpeedY = speed; }

    void update(float dt) override;
    // One frame of velocity; ends the bullet once it is outside the window.
    void move();
    // Tells the receiver and leaves the parent; a second call does nothing.
    void onDelete();

    void Boss3BulletCallfun();

    engine::Node* getTarget() const { return m_pTarget.get(); }
    float getHomingSpeed() const { return m_fHomingSpeed; }

    // The flight angle (radians from straight up, clockwise) from `from` towards `to`, turned
    // no further than a quarter turn either side; straight up when the points coincide.
    static float aimAngle(const engine::Vec2& from, const engine::Vec2& to);

    const char* className() const override { return "GameBullet"; }

private:
    GameBullet() = default;
    bool initWithImage(const char* imagePath);

    void startHoming();
    void homingStep(float dt);
    void followOwner(float dt);
    void bossOneTurn();
    void bossOneFly();
    void flyStep(float dt);

    float m_fAcceleration = 0.f;
    float m_fHomingSpeed = 0.f;
    float m_fOffsetX = 0.f;
    int m_nBulletType = BULLET_ENEMY;
    int m_nAttact = 0;
    float m_fSpeedX = 0.f;
    float m_fSpeedY = 0.f;
    // Retained, so a target that left the battle can never be mistaken for a new node that
    // happens to be allocated at the same address.
    engine::RefPtr<engine::Node> m_pTarget;
    bool m_bDeleted = false;
};
