#pragma once
// The player's tank. It fires on its own once per call of shoot(): a shell volley whenever
// its count-down has run out (every 8 / bullet level + 1 frames) and, with the missile
// launcher owned, a homing missile pair (every 50 / bullet level + 1 frames); both count-downs
// start at 0, so the first call fires both. Moving and aiming it is the battle's job; the
// battle turns the turret holder returned by getShooter().

#include "combat/GameFighter.h"
#include "combat/GameSender.h"
#include "data/TankInfo.h"

class PlaneFighter : public GameFighter, public GameSender {
public:
    static constexpr int kTrudgeGlowTag = 10;
    static constexpr int kTrudgeFlashTag = 11;
    static constexpr int kShieldTag = 520;

    static PlaneFighter* create(int tankId, bool soundOn);

    void onEnter() override;
    void onExit() override;

    void shoot(float angle) override;
    void attacked() override {}

    virtual int getBulletLevel() const { return m_nBulletLevel; }
    virtual void setBulletLevel(int level) { m_nBulletLevel = level; }
    virtual int getIntensify() const { return m_nIntensify; }
    virtual void setIntensify(int level) { m_nIntensify = level; }

    void trudgeShoot();
    void setTrudgeEffect(bool on);
    void shield();
    void unShield();
    // Rebuilds the turret picture; a weapon level above 3 is lowered to 3 first.
    void drawShooter();

    int getTankId() const { return m_tankInfo.id; }
    bool isShielded() const { return m_bShielded; }
    engine::Node* getShooter() const { return m_pShooter; }
    int getShellCooldown() const { return m_nShellCooldown; }
    int getMissileCooldown() const { return m_nMissileCooldown; }

    Battlefield* battlefield() const override { return getBattlefield(); }

    const char* className() const override { return "PlaneFighter"; }

private:
    PlaneFighter() = default;
    bool initPlane(int tankId, bool soundOn);
    // Builds one pattern and hands it to the receiver.
    void fire(int skillType, int level, float angle);
    void recoil();
    engine::Vec2 shooterRestPosition() const;

    int m_nShellCooldown = 0;
    int m_nMissileCooldown = 0;
    bool m_bSoundOn = true;
    int m_nBulletLevel = 1;
    TankInfo m_tankInfo;
    int m_nIntensify = 1;
    bool m_bShielded = false;
    engine::Node* m_pShooter = nullptr;
};
