/*
 * Runs the player's tank: body, turret, weapons, shield and the trudge effect. The profile
 * supplies the tank's data and level at creation; entering the stage adds the turret and two
 * hidden effect sprites, and leaving it strips all children. Shots go through fire, which has a
 * BulletSkill make the bullets and sends the list to the receiver. The intensify level picks the
 * turret picture and also goes along with each shell volley, so changing it alters both.
 */
#include "combat/PlaneFighter.h"

#include "actions/Actions.h"
#include "animate/GameAnimatePacks.h"
#include "base/Create.h"
#include "base/StringUtils.h"
#include "combat/BulletSkill.h"
#include "combat/CombatCodes.h"
#include "data/GameDataManager.h"
#include "platform/AudioEngine.h"

namespace {
const char* const kGlowPack = "effect/blue_baozhou.xml";
const char* const kFlashPack = "effect/flash_tx.xml";
const char* const kShieldPack = "effect/shield01.xml";
constexpr int kMissileLauncherId = 5;
constexpr int kRecoilActionTag = 7;
}  // namespace

PlaneFighter* PlaneFighter::create(int tankId, bool soundOn) {
    return engine::autoreleaseIfInit(new PlaneFighter(), &PlaneFighter::initPlane, tankId, soundOn);
}

bool PlaneFighter::initPlane(int tankId, bool soundOn) {
    GameDataManager* profile = GameDataManager::shareInstance();
    m_tankInfo = profile->getTankInfoById(tankId);
    const int level = profile->getIntensifyValueFromEquipId(tankId);
    // The level is padded to two digits: image "a" at level 2 gives "tank/a02.png".
    const std::string body = engine::StringUtils::format("tank/%s%02d.png", m_tankInfo.image.c_str(), level);
    if (!initFighter(body.c_str())) return false;
    m_bSoundOn = soundOn;
    m_nIntensify = level;
    return true;
}

void PlaneFighter::onEnter() {
    GameFighter::onEnter();
    const engine::Size size = getContentSize();
    m_pShooter = engine::Node::create();
    m_pShooter->setPosition(shooterRestPosition());
    // The negative order puts the turret behind the body picture, which sits at 0; the glow goes
    // further back and the flash in front.
    addChild(m_pShooter, -1);
    drawShooter();

    GameAnimatePacks::loadPack(kGlowPack);
    if (engine::Sprite* glow = GameAnimatePacks::createLoopingSprite("blue_baozhou")) {
        glow->setPosition(size.width / 2, 30);
        glow->setScaleX(2.0f);
        // Both effects are built once and kept hidden, so setTrudgeEffect only has to find them by
        // tag and switch their visibility.
        glow->setVisible(false);
        addChild(glow, -2, kTrudgeGlowTag);
    }
    GameAnimatePacks::loadPack(kFlashPack);
    if (engine::Sprite* flash = GameAnimatePacks::createLoopingSprite("flash_tx")) {
        flash->setPosition(size.width / 2, size.height / 2);
        flash->setVisible(false);
        addChild(flash, 10, kTrudgeFlashTag);
    }
}

void PlaneFighter::onExit() {
    GameFighter::onExit();
    // A battle that ends inside a shield's 5 s never drops it; its pack goes with the tank.
    if (m_bShielded) unShield();
    removeAllChildrenWithCleanup(true);
    // The body picture went with the children, and onEnter does not rebuild it.
    m_pFighterSprite = nullptr;
    unscheduleAllSelectors();
    GameAnimatePacks::freePack(kGlowPack);
    GameAnimatePacks::freePack(kFlashPack);
    m_pShooter = nullptr;
}

void PlaneFighter::drawShooter() {
    if (!m_pShooter) return;
    m_pShooter->removeAllChildrenWithCleanup(true);
    // Caps the field itself, not just the file name, so later shell volleys use the capped level
    // too.
    if (m_nIntensify > 3) m_nIntensify = 3;
    const std::string turret =
        engine::StringUtils::format("tank/%s_fire%02d.png", m_tankInfo.image.c_str(), m_nIntensify);
    if (engine::Sprite* picture = engine::Sprite::create(turret.c_str())) {
        picture->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        m_pShooter->addChild(picture);
    }
}

void PlaneFighter::fire(int skillType, int level, float angle) {
    BulletSkill* skill = BulletSkill::create(this, skillType, level, getBattlefield());
    skill->changeSkillType(skillType, level, angle);
    sendList(MSG_TANK_BULLETS_FIRED, skill->getBullets());
}

// Cooldowns count calls, not seconds. The old value is tested before the decrement, so at bullet
// level 1 a shot sets 8, the next eight calls see 8 down to 1, and the ninth fires. At level 3, 8
// / 3 is 2 and every third call fires. The bullet level must not be 0, as it is the divisor.
void PlaneFighter::shoot(float angle) {
    const int shellCountDown = m_nShellCooldown--;
    if (shellCountDown <= 0) {
        fire(m_tankInfo.id, m_nIntensify, angle);
        m_nShellCooldown = 8 / m_nBulletLevel;
        recoil();
        if (m_bSoundOn) engine::AudioEngine::instance().playEffect("sound/bullethit.mp3");
    }
    if (GameDataManager::shareInstance()->userHaveEquip(kMissileLauncherId)) {
        // Runs separately from the shell cooldown and counts down only while the launcher is
        // owned. At bullet level 1 a missile leaves on every 51st call.
        const int missileCountDown = m_nMissileCooldown--;
        if (missileCountDown <= 0) {
            fire(SKILL_MISSILE, 1, angle);
            m_nMissileCooldown = 50 / m_nBulletLevel;
        }
    }
}

void PlaneFighter::recoil() {
    if (!m_pShooter) return;
    // Volleys come faster than a recoil lasts; a kick still running is cut short at the rest
    // point, or the overlapping moves would walk the turret down into the body.
    m_pShooter->stopActionByTag(kRecoilActionTag);
    m_pShooter->setPosition(shooterRestPosition());
    engine::Action* kick =
        engine::Sequence::create(engine::MoveBy::create(0.1f, engine::Vec2(0, -10)),
                                 engine::MoveBy::create(0.1f, engine::Vec2(0, 10)), nullptr);
    kick->setTag(kRecoilActionTag);
    m_pShooter->runAction(kick);
}

engine::Vec2 PlaneFighter::shooterRestPosition() const {
    const engine::Size size = getContentSize();
    // The turret's foot rests 20 points below the top edge of the body; recoil returns to this
    // same point.
    return engine::Vec2(size.width / 2, size.height - 20);
}

void PlaneFighter::trudgeShoot() {
    fire(SKILL_TRUDGE, 1, 0);
}

void PlaneFighter::setTrudgeEffect(bool on) {
    if (engine::Node* glow = getChildByTag(kTrudgeGlowTag)) glow->setVisible(on);
    if (engine::Node* flash = getChildByTag(kTrudgeFlashTag)) flash->setVisible(on);
    // Only a tank whose stored level is 1 changes its turret. Switching on sets 4, which
    // drawShooter caps at 3, so its shells are also fired at level 3 until switching off restores
    // 1.
    if (GameDataManager::shareInstance()->getIntensifyValueFromEquipId(getTankId()) == 1) {
        m_nIntensify = on ? 4 : 1;
        drawShooter();
    }
}

void PlaneFighter::shield() {
    m_bShielded = true;
    // Drops an earlier shield picture first, so shielding again does not stack two under one tag.
    removeChildByTag(kShieldTag, true);
    GameAnimatePacks::loadPack(kShieldPack);
    if (engine::Sprite* sprite = GameAnimatePacks::createLoopingSprite("shield01")) {
        const engine::Size size = getContentSize();
        sprite->setPosition(size.width / 2, size.height / 2 + 20);
        addChild(sprite, 0, kShieldTag);
    }
}

// Also called from onExit while the shield is up, before the children are removed; with no shield
// picture present the removal finds nothing.
void PlaneFighter::unShield() {
    m_bShielded = false;
    GameAnimatePacks::freePack(kShieldPack);
    removeChildByTag(kShieldTag, true);
}
