/*
 * Turns what the collision passes find into consequences for the fight. A hit restarts the tank's
 * blink, which flips the invincibility, and the HP change goes to the bar first and to the tank by
 * a delayed action that may end in defeat. An enemy with no HP left is taken off the roster, then
 * bursts into coins or, as the boss, falls, bursts and leads to the victory. The delayed steps
 * hold plain pointers and references, so this object and its pieces must outlive them.
 */
#include "battle/BattleDamage.h"

#include <algorithm>

#include "actions/Actions.h"
#include "base/Random.h"
#include "battle/BattleCoins.h"
#include "battle/BattleEffects.h"
#include "battle/BattleHud.h"
#include "battle/BattleRampage.h"
#include "battle/BattleRoster.h"
#include "battle/BattleWaves.h"
#include "battle/FightHost.h"
#include "combat/CombatCodes.h"
#include "combat/DropGoods.h"
#include "combat/EnemyFighter.h"
#include "combat/GameBullet.h"
#include "combat/PlaneFighter.h"
#include "core/Node.h"
#include "data/GameDataManager.h"
#include "platform/AudioEngine.h"
#include "scene/Label.h"

namespace {
constexpr float kBlinkSeconds = 1.0f;
constexpr int kBlinks = 6;
// Shared by the bar's slide and the wait before the HP is set, so the two end together.
constexpr float kHpBarSeconds = 0.1f;
constexpr float kBuffSeconds = 5.0f;
constexpr float kBossFallSeconds = 1.0f;
// Counted from the burst; with the one-second fall before it, the victory comes 5.5 s after the
// boss's death is handled.
constexpr float kVictoryDelaySeconds = 4.5f;
constexpr float kWavesBackSeconds = 1.0f;
constexpr int kGoodsKind = 6;

engine::Vec2 centreOf(const engine::Node& node) {
    return engine::Vec2(node.getContentSize().width * 0.5f, node.getContentSize().height * 0.5f);
}
}  // namespace

PlaneFighter* BattleDamage::getTank() const {
    return m_pieces.host.getTank();
}

void BattleDamage::tankHittedEffect(engine::Node* node) {
    m_pieces.effects.tankHit(node);
}

// Expects an enemy whose HP has run out. It is forgotten first, so that BattleHits::enemyHitsDone,
// which skips forgotten enemies, does not bring the same death here again.
void BattleDamage::enemyDieCallFun(EnemyFighter* enemy) {
    if (!enemy) return;
    m_pieces.roster.forgetEnemy(enemy);
    if (enemy->getType() == EnemyFighter::kTypeBoss) {
        m_pieces.host.bossDown();
        // The boss stays on the stage under its tag while it falls, so its own actions and timers
        // must go before the fall starts; stopping the actions after runAction would cancel the
        // fall too.
        enemy->stopAllActions();
        enemy->unscheduleUpdate();
        enemy->unscheduleAllSelectors();
        PlaneFighter* tank = getTank();
        const float tankY = tank ? tank->getPositionY() : kTankRowY;
        enemy->runAction(engine::Sequence::create(
            engine::MoveTo::create(kBossFallSeconds, engine::Vec2(enemy->getPositionX(), tankY)),
            engine::CallFunc::create([this] { bossBurst(); }), nullptr));
        return;
    }
    const EnemyInfo info = m_pieces.waves.enemyInfo(EnemyFighter::kTypePlane, enemy->getEnemyType());
    const engine::Vec2 at = enemy->getPosition();
    m_pieces.effects.enemyBurst(info.boombEffect.c_str(), at);
    enemy->removeFromParentAndCleanup(true);
    m_pieces.coins.dropFromKill(at);
    if (enemy->getEnemyType() == kGoodsKind && enemy->isCanShoot() && m_nDropCount < kMaxDrops)
        dropGoods(enemy);
}

void BattleDamage::bossBurst() {
    engine::Node& stage = m_pieces.stage;
    // Found by tag rather than by a kept pointer; if the boss is already gone, no shower and no
    // victory start from here.
    engine::Node* boss = stage.getChildByTag(BattleWaves::kBossTag);
    if (!boss) return;
    const engine::Vec2 at = boss->getPosition();
    const float width = boss->getContentSize().width;
    m_pieces.effects.enemyBurst("bomb", at);
    stage.removeChildByTag(BattleWaves::kBossTag, true);
    m_pieces.effects.shake();

    m_pieces.coins.showerForBoss(at, width);
    FightHost& host = m_pieces.host;
    stage.runAction(engine::Sequence::create(engine::DelayTime::create(kVictoryDelaySeconds),
                                             engine::CallFunc::create([&host] { host.win(); }), nullptr));
}

// Call it only while isInvincible() is false, as BattleHits does: stopping a blink halfway would
// drop its closing flip, and the next opening flip would turn the invincibility off.
void BattleDamage::tankHitCallFun() {
    m_nComboCount = 0;
    PlaneFighter* tank = getTank();
    if (!tank) return;
    tank->stopAllActions();
    tank->setVisible(true);
    // The flips open and close the blink, so the invincibility starts next frame and lasts it.
    tank->runAction(engine::Sequence::create(engine::CallFunc::create([this] { toggleInvincible(); }),
                                             engine::Blink::create(kBlinkSeconds, kBlinks),
                                             engine::CallFunc::create([this] { toggleInvincible(); }),
                                             nullptr));
    m_pieces.effects.shake();
}

void BattleDamage::updateTankHp(int delta) {
    PlaneFighter* tank = getTank();
    if (!tank) return;
    const int full = m_pieces.host.getMaxHp();
    // With 60 HP of 100, a delta of -80 gives 0 and one of +70 gives 100. The inner max keeps the
    // upper bound from falling below the lower one, which std::clamp does not allow.
    const int hp = std::clamp(tank->getBlood() + delta, 0, std::max(0, full));
    // 35 HP of 100 scales the bar to 0.35 of its width; a full HP of zero gives an empty bar
    // instead of a division by zero.
    const double share = full > 0 ? static_cast<double>(hp) / full : 0.0;
    if (m_pieces.hud.hpBar())
        m_pieces.hud.hpBar()->runAction(
            engine::ScaleTo::create(kHpBarSeconds, static_cast<float>(share), 1.f));
    // The HP follows on the battle layer itself, so freezing the fight also holds it back.
    m_pieces.stage.runAction(
        engine::Sequence::create(engine::DelayTime::create(kHpBarSeconds),
                                 engine::CallFunc::create([this, hp] { refreshTankBlood(hp); }), nullptr));
}

void BattleDamage::refreshTankBlood(int hp) {
    if (PlaneFighter* tank = getTank()) tank->setBlood(hp);
    if (hp >= 1 || m_bDefeated) return;
    m_bDefeated = true;
    m_pieces.host.lose();
}

void BattleDamage::dropGoods(engine::Node* node) {
    PlaneFighter* tank = getTank();
    if (!node || !tank) return;
    const int roll = engine::Random::next() % 100;
    // Rolls 0 to 49 give GOODS_TRUDGE, 50 to 79 GOODS_SHIELD and 80 to 99 GOODS_BOMB: 50, 30 and
    // 20 in a hundred.
    const int kind = roll < 50 ? GOODS_TRUDGE : (roll < 80 ? GOODS_SHIELD : GOODS_BOMB);
    DropGoods* goods = DropGoods::create(kind);
    if (!goods) return;
    const engine::Vec2 at = node->getPosition();
    const float groundY = tank->getPositionY();
    goods->setPosition(at);
    m_pieces.stage.addChild(goods, BattleRoster::kPickupZOrder);
    // Falls at 500 units a second to just below the tank's height, then bounces by 20 and by 5.
    // From 700 with the tank at 200 the fall lasts 1 s; a start below the tank would give a
    // negative time, so it is held at 0.
    goods->runAction(engine::Sequence::create(
        engine::MoveTo::create(std::max(0.f, (at.y - groundY) / 500.f), engine::Vec2(at.x, groundY - 5)),
        engine::MoveBy::create(0.2f, engine::Vec2(0, 20)), engine::MoveBy::create(0.2f, engine::Vec2(0, -20)),
        engine::MoveBy::create(0.1f, engine::Vec2(0, 5)), engine::MoveBy::create(0.1f, engine::Vec2(0, -5)),
        nullptr));
    m_pieces.roster.enlistPickup(goods);
    ++m_nDropCount;
}

void BattleDamage::tankGetBuff(int kind) {
    engine::AudioEngine::instance().playEffect("sound/gold.mp3");
    engine::Node& stage = m_pieces.stage;
    switch (kind) {
        case GOODS_BOMB:
            GameDataManager::shareInstance()->changeBoombNum(1);
            if (m_pieces.hud.bombLabel()) {
                m_pieces.hud.bombLabel()->runAction(engine::Sequence::create(
                    engine::ScaleTo::create(0.2f, 2.f), engine::ScaleTo::create(0.2f, 1.f), nullptr));
            }
            break;
        case GOODS_TRUDGE: {
            if (m_pieces.waves.timeLeft() <= 0) break;
            BattleRampage& rampage = m_pieces.rampage;
            rampage.begin();
            stage.runAction(engine::Sequence::create(engine::DelayTime::create(kBuffSeconds),
                                                     engine::CallFunc::create([&rampage] { rampage.end(); }),
                                                     nullptr));
            break;
        }
        case GOODS_SHIELD: {
            if (!getTank()) break;
            getTank()->shield();
            FightHost& host = m_pieces.host;
            stage.runAction(engine::Sequence::create(engine::DelayTime::create(kBuffSeconds),
                                                     engine::CallFunc::create([&host] {
                                                         if (PlaneFighter* tank = host.getTank())
                                                             tank->unShield();
                                                     }),
                                                     nullptr));
            break;
        }
        default:
            break;
    }
}

void BattleDamage::countComboKill() {
    ++m_nComboCount;
    if (m_nComboCount > 1) m_pieces.hud.showCombo(m_nComboCount);
}

void BattleDamage::bomb() {
    m_pieces.effects.shake();
    GameDataManager* profile = GameDataManager::shareInstance();
    profile->changeBoombNum(-1);
    engine::AudioEngine::instance().playEffect("sound/baozha1.mp3");
    m_pieces.effects.playOnce("exp01", centreOf(m_pieces.stage), 2.f);
    const int damage = profile->getBoombAttact();
    BattleRoster& roster = m_pieces.roster;
    // Only lowers the HP. The deaths, coins and combo come from BattleHits::enemyHitsDone on the
    // next pass, which checks enemies even when no shell meets them.
    for (EnemyFighter* enemy : roster.enemies()) enemy->changeBlood(-damage);
    for (GameBullet* bullet : roster.enemyBullets()) {
        m_pieces.effects.playOnce("exp03", bullet->getPosition(), 1.f);
        roster.forgetEnemyBullet(bullet);
        // A bolt is forgotten, so it cannot hurt the tank any more, but its node is left on the
        // stage.
        if (bullet->getBulletType() != BULLET_LIGHTNING) bullet->removeFromParentAndCleanup(true);
    }
    if (m_pieces.waves.timeLeft() != 0) {
        BattleWaves& waves = m_pieces.waves;
        m_pieces.stage.runAction(
            engine::Sequence::create(engine::DelayTime::create(kWavesBackSeconds),
                                     engine::CallFunc::create([&waves] { waves.startSpawning(); }), nullptr));
    }
}
