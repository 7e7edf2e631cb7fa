/*
 * Switches the fight between its normal waves and a stream of enemies with 1 HP. begin() and end()
 * mirror each other: they swap the tank's weapon settings, the overlays and the spawn step
 * scheduled on the battle layer, while the m_bOn flag alone selects the speeds bandSpeed()
 * returns. spawn() makes one enemy per call and does not look at the flag, so the schedule decides
 * when it stops. The tank may be null throughout.
 */
#include "battle/BattleRampage.h"

#include <algorithm>

#include "actions/Actions.h"
#include "base/Random.h"
#include "battle/GameFightLayer.h"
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
// Over a rampage of five seconds this comes to about 50 enemies.
constexpr float kTrudgeSpawnInterval = 0.1f;
constexpr int kTrudgeEnemySpeed = 10;
}  // namespace

// Both moving bands run three times faster in a rampage (2 to 6, 3 to 9), which keeps their 2:3
// ratio and so the sense of depth. Band 0 and unknown bands stand still.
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
    GameFightLayer& b = m_battle;
    if (b.getTank()) {
        b.getTank()->setBulletLevel(2);
        b.getTank()->setTrudgeEffect(true);
        b.getTank()->trudgeShoot();
        // Nothing is saved before overwriting this value, because end() works it out afresh from
        // the tank's id.
        b.getTank()->setIntensify(4);
    }
    // Clears what an earlier rampage left, so starting again while one is on does not stack a
    // second dimmer or banner.
    removeSprites();
    if (engine::LayerColor* dimmer = engine::LayerColor::create(
            engine::Color4B(0, 0, 0, 125), b.getContentSize().width, b.getContentSize().height)) {
        dimmer->setAnchorPoint(engine::Vec2(0, 0));
        dimmer->setPosition(0, 0);
        // Z order 1 lies below the enemies (2) and the bullets (3 and 5), so the black layer,
        // about half opaque at 125 of 255, darkens the background and not the fighters.
        b.addChild(dimmer, 1, GameFightLayer::kTrudgeDimmerTag);
    }
    if (engine::Sprite* banner = engine::Sprite::create("ui/baozhou.png")) {
        banner->setPosition(250, b.getContentSize().height * 0.5f);
        banner->setScale(0);
        b.addChild(banner, GameFightLayer::kUILayerZOrder, GameFightLayer::kTrudgeBannerTag);
        banner->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.5f),
                                                   engine::ScaleTo::create(0.1f, 1.f), nullptr));
    }
    // The wave step stops before the rampage step starts, so the two do not spawn side by side;
    // end() makes the opposite change.
    b.unschedule(schedule_selector(GameFightLayer::updateEnemy));
    b.schedule(schedule_selector(GameFightLayer::createTrudgeEnemy), kTrudgeSpawnInterval);
}

void BattleRampage::end() {
    GameFightLayer& b = m_battle;
    removeSprites();
    m_bOn = false;
    if (b.getTank()) {
        b.getTank()->setBulletLevel(1);
        b.getTank()->setTrudgeEffect(false);
        b.getTank()->setIntensify(
            GameDataManager::shareInstance()->getIntensifyValueFromEquipId(b.getTank()->getTankId()));
    }
    b.unschedule(schedule_selector(GameFightLayer::createTrudgeEnemy));
    // With no time left on the level clock the waves stay stopped.
    if (b.waves().timeLeft() > 0) b.createEnemy();
}

void BattleRampage::removeSprites() {
    GameFightLayer& b = m_battle;
    b.removeChildByTag(GameFightLayer::kTrudgeDimmerTag, true);
    engine::Node* banner = b.getChildByTag(GameFightLayer::kTrudgeBannerTag);
    if (!banner) return;
    // The shrinking banner gives up its tag, so a new rampage's banner is the one found.
    banner->setTag(-1);
    banner->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 0.f),
        engine::CallFunc::create([banner] { banner->removeFromParentAndCleanup(true); }), nullptr));
}

void BattleRampage::spawn() {
    GameFightLayer& b = m_battle;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const int slot = engine::Random::next() % 4;
    const int kind = engine::Random::next() % 10 + 1;
    const int side = engine::Random::next() % 2;
    // Side 0 enters at the left edge, side 1 at the right, with the window width cut to whole
    // points.
    const float x = side == 0 ? 0.f : static_cast<float>(static_cast<int>(window.width));
    if (EnemyFighter* enemy = EnemyFighter::create(kind, kTrudgeEnemySpeed, side == 0, b.getTank(), false)) {
        enemy->setBlood(1);
        if (side == 1) enemy->setFlipX(true);
        // Four rows, 50 points apart from the top: in a window 640 high, slots 0 to 3 give y 590,
        // 540, 490 and 440.
        enemy->setPosition(x, window.height - 50 - 50 * slot);
        enemy->setType(EnemyFighter::kTypePlane);
        enemy->setReceiver(&b);
        // Comes last, because it puts the enemy on stage, where it should arrive fully set up.
        b.roster().enlistEnemy(enemy);
    }
    const float tankY = b.getTank() ? b.getTank()->getPositionY() : kTankRowY;
    // At least 1, since the remainder below cannot be taken by zero. With a height of 640 and the
    // tank at 100 the band is 540, so the line appears between y 100 and 639.
    const int band = std::max(1, static_cast<int>(window.height - tankY));
    const int r4 = engine::Random::next() % band;
    if (engine::Sprite* line = engine::Sprite::create("ui/whileline.png")) {
        line->setScaleX(20);
        // Anchored by its right end at x 0, the stretched line starts just outside the left edge
        // and sweeps in from there.
        line->setAnchorPoint(engine::Vec2(1, 0));
        line->setPosition(0, tankY + r4);
        b.addChild(line, GameFightLayer::kSpeedLineZOrder);
        line->runAction(engine::Sequence::create(
            engine::MoveBy::create(0.5f, engine::Vec2(window.width, 0)),
            engine::CallFunc::create([line] { line->removeFromParentAndCleanup(true); }), nullptr));
    }
}
