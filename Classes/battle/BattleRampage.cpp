/*
 * Switches the fight into a burst and back. Starting raises the flag bandSpeed() reads, arms the
 * tank, covers the stage and hands spawning from the waves' keyed step to its own; ending undoes
 * this. Nothing here times the burst, so it lasts until end() is called. The host may have no
 * tank, so the pointer is checked before any call on it.
 */
#include "battle/BattleRampage.h"

#include <algorithm>

#include "actions/Actions.h"
#include "base/Random.h"
#include "battle/BattleRoster.h"
#include "battle/BattleWaves.h"
#include "battle/FightHost.h"
#include "combat/Battlefield.h"
#include "combat/CombatCodes.h"
#include "combat/EnemyFighter.h"
#include "combat/PlaneFighter.h"
#include "core/Director.h"
#include "data/GameDataManager.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"

namespace {
constexpr int kTrudgeSpeed1 = 6;
constexpr int kTrudgeSpeed2 = 9;
constexpr int kNormalSpeed1 = 2;
constexpr int kNormalSpeed2 = 3;
constexpr float kTrudgeSpawnInterval = 0.1f;
constexpr int kTrudgeEnemySpeed = 10;
}  // namespace

// Both moving bands go three times as fast in a rampage (2 to 6, 3 to 9), which keeps their ratio;
// band 0, like an unknown one, stands still.
int BattleRampage::bandSpeed(int band) const {
    switch (band) {
        case 1:
            return m_bOn ? kTrudgeSpeed1 : kNormalSpeed1;
        case 2:
            return m_bOn ? kTrudgeSpeed2 : kNormalSpeed2;
        default:
            return 0;
    }
}

void BattleRampage::begin() {
    m_bOn = true;
    if (m_host.getTank()) {
        m_host.getTank()->setBulletLevel(2);
        m_host.getTank()->setTrudgeEffect(true);
        m_host.getTank()->trudgeShoot();
        m_host.getTank()->setIntensify(4);
    }
    removeSprites();
    // At z-order 1 the dimmer lies under the roster's enemies, pickups and bullets (2 to 5), so
    // they stay bright over what it darkens.
    if (engine::LayerColor* dimmer = engine::LayerColor::create(
            engine::Color4B(0, 0, 0, 125), m_stage.getContentSize().width, m_stage.getContentSize().height)) {
        dimmer->setAnchorPoint(engine::Vec2(0, 0));
        dimmer->setPosition(0, 0);
        m_stage.addChild(dimmer, 1, kDimmerTag);
    }
    if (engine::Sprite* banner = engine::Sprite::create("ui/baozhou.png")) {
        banner->setPosition(250, m_stage.getContentSize().height * 0.5f);
        banner->setScale(0);
        m_stage.addChild(banner, kBannerZOrder, kBannerTag);
        banner->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.5f),
                                                   engine::ScaleTo::create(0.1f, 1.f), nullptr));
    }
    // The two spawners have separate keys, so without this both would run.
    m_waves.stopSpawning();
    m_stage.schedule(kSpawnStep, kTrudgeSpawnInterval, [this](float) { spawn(); });
}

void BattleRampage::end() {
    removeSprites();
    m_bOn = false;
    if (m_host.getTank()) {
        m_host.getTank()->setBulletLevel(1);
        m_host.getTank()->setTrudgeEffect(false);
        m_host.getTank()->setIntensify(
            GameDataManager::shareInstance()->getIntensifyValueFromEquipId(m_host.getTank()->getTankId()));
    }
    m_stage.unschedule(kSpawnStep);
    // With no time left the waves stay off: new enemies would hold back the boss, or come after
    // the clock that stops them has ended.
    if (m_waves.timeLeft() > 0) m_waves.startSpawning();
}

void BattleRampage::removeSprites() {
    m_stage.removeChildByTag(kDimmerTag, true);
    engine::Node* banner = m_stage.getChildByTag(kBannerTag);
    if (!banner) return;
    // The shrinking banner gives up its tag, so a new rampage's banner is the one found.
    banner->setTag(-1);
    banner->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 0.f),
        engine::CallFunc::create([banner] { banner->removeFromParentAndCleanup(true); }), nullptr));
}

void BattleRampage::spawn() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const int slot = engine::Random::next() % 4;
    const int kind = engine::Random::next() % 10 + 1;
    const int side = engine::Random::next() % 2;
    const float x = side == 0 ? 0.f : static_cast<float>(static_cast<int>(window.width));
    if (EnemyFighter* enemy =
            EnemyFighter::create(kind, kTrudgeEnemySpeed, side == 0, m_host.getTank(), false)) {
        enemy->setBlood(1);
        if (side == 1) enemy->setFlipX(true);
        enemy->setPosition(x, window.height - 50 - 50 * slot);
        enemy->setType(EnemyFighter::kTypePlane);
        enemy->setReceiver(&m_field);
        m_roster.enlistEnemy(enemy);
    }
    const float tankY = m_host.getTank() ? m_host.getTank()->getPositionY() : kTankRowY;
    // At least 1, since a tank at or above the top would make the remainder below divide by zero.
    // With a window 480 high and the tank at 100, the line lands 0 to 379 above it.
    const int band = std::max(1, static_cast<int>(window.height - tankY));
    const int r4 = engine::Random::next() % band;
    if (engine::Sprite* line = engine::Sprite::create("ui/whileline.png")) {
        line->setScaleX(20);
        line->setAnchorPoint(engine::Vec2(1, 0));
        // Anchored by its right end at x 0, the stretched line starts just outside the left edge
        // and is removed when that end reaches the right one.
        line->setPosition(0, tankY + r4);
        m_stage.addChild(line, kSpeedLineZOrder);
        line->runAction(engine::Sequence::create(
            engine::MoveBy::create(0.5f, engine::Vec2(window.width, 0)),
            engine::CallFunc::create([line] { line->removeFromParentAndCleanup(true); }), nullptr));
    }
}
