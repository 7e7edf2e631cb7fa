#include "battle/BattleHits.h"

#include "actions/Actions.h"
#include "battle/GameFightLayer.h"
#include "combat/DropGoods.h"
#include "combat/EnemyFighter.h"
#include "combat/GameBullet.h"
#include "combat/PlaneFighter.h"
#include "data/GameDataManager.h"
#include "scene/Sprite.h"

namespace {
constexpr float kSparkSeconds = 0.1f;
constexpr float kTintSeconds = 0.05f;
}  // namespace

void BattleHits::run() {
    GameFightLayer& b = m_battle;
    if (!b.m_pTank) return;
    // Pass 1: the tank's bullets against the enemies.
    if (m_broadPhase == BroadPhase::PairLoop)
        hitEnemiesPairLoop();
    else
        hitEnemies();

    // Pass 2: enemies ramming the tank. A wreck shot down this frame no longer rams.
    BattleRoster& roster = b.m_roster;
    for (EnemyFighter* enemy : roster.enemies()) {
        if (!b.inBattle(enemy) || roster.isForgotten(enemy)) continue;
        if (!enemy->hitBox().intersectsRect(b.m_pTank->hitBox())) continue;
        roster.forgetEnemy(enemy);
        if (b.m_bInvincible || b.m_pTank->isShielded()) continue;
        b.tankHittedEffect(enemy);
        b.tankHitCallFun();
        b.updateTankHp(-enemy->getAttact());
    }

    // Pass 3: enemy bullets against the tank and the ground.
    const engine::Vec2 tankAt = b.m_pTank->getPosition();
    for (GameBullet* bullet : roster.enemyBullets()) {
        if (!b.inBattle(bullet)) continue;
        const bool lightning = bullet->getBulletType() == BULLET_LIGHTNING;
        if (bullet->boundingBox().containsPoint(tankAt)) {
            if (roster.isForgotten(bullet)) continue;  // a bolt hurts once
            roster.forgetEnemyBullet(bullet);
            if (!lightning) bullet->removeFromParentAndCleanup(true);
            if (b.m_bInvincible || b.m_pTank->isShielded()) continue;
            if (!lightning) b.tankHittedEffect(bullet);
            b.tankHitCallFun();
            b.updateTankHp(-bullet->getAttact());
        } else if (bullet->getPositionY() <= tankAt.y && !lightning) {
            b.tankHittedEffect(bullet);
            roster.forgetEnemyBullet(bullet);
            bullet->removeFromParentAndCleanup(true);
        }
    }

    // Pass 4: pickups. Collected ones leave the drop list at once, so walk a copy.
    const BattleRoster::Drops drops = roster.drops();
    for (DropGoods* goods : drops) {
        if (!b.inBattle(goods) || !goods->boundingBox().intersectsRect(b.m_pTank->hitBox())) continue;
        const int kind = goods->getType();
        roster.dropPickup(goods);
        goods->removeFromParentAndCleanup(true);
        b.tankGetBuff(kind);
    }
}

void BattleHits::hitEnemies() {
    GameFightLayer& b = m_battle;
    // The shells and their boxes, once per frame: nothing in this pass moves a shell or brings
    // back one that has left the battle, so skipping those now changes no hit.
    m_shells.clear();
    m_boxes.clear();
    const BattleRoster& roster = b.m_roster;
    for (GameBullet* bullet : roster.tankBullets()) {
        if (!b.inBattle(bullet)) continue;
        m_shells.push_back(bullet);
        m_boxes.push_back(bullet->boundingBox());
    }
    m_grid.build(m_boxes, engine::Rect(engine::Vec2(), b.getContentSize()), roster.enemies().size());
    for (EnemyFighter* enemy : roster.enemies()) {
        if (b.inBattle(enemy) && !m_shells.empty()) {
            m_grid.query(enemy->hitBox(), m_candidates);
            for (int index : m_candidates) {
                GameBullet* bullet = m_shells[static_cast<std::size_t>(index)];
                if (!b.inBattle(bullet) || !b.inBattle(enemy)) continue;
                shellHitsEnemy(bullet, enemy);
            }
        }
        enemyHitsDone(enemy);
    }
}

void BattleHits::hitEnemiesPairLoop() {
    GameFightLayer& b = m_battle;
    const BattleRoster& roster = b.m_roster;
    for (EnemyFighter* enemy : roster.enemies()) {
        for (GameBullet* bullet : roster.tankBullets()) {
            if (!bullet->boundingBox().intersectsRect(enemy->hitBox())) continue;
            if (!b.inBattle(bullet) || !b.inBattle(enemy)) continue;
            shellHitsEnemy(bullet, enemy);
        }
        enemyHitsDone(enemy);
    }
}

void BattleHits::shellHitsEnemy(GameBullet* bullet, EnemyFighter* enemy) {
    GameFightLayer& b = m_battle;
    if (engine::Sprite* spark = engine::Sprite::create("effect/shouji.png")) {
        spark->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        spark->setScale(0.f);
        const engine::Size size = bullet->getContentSize();
        spark->setPosition(bullet->getPosition() + engine::Vec2(size.width * 0.5f, size.height));
        b.addChild(spark, GameFightLayer::kEffectZOrder);
        spark->runAction(engine::Sequence::create(
            engine::ScaleTo::create(kSparkSeconds, 1.f), engine::ScaleTo::create(kSparkSeconds, 0.f),
            engine::CallFunc::create([spark] { spark->removeFromParentAndCleanup(true); }), nullptr));
    }
    if (engine::Sprite* picture = enemy->getFighterSprite()) {
        picture->runAction(engine::Sequence::create(engine::TintTo::create(kTintSeconds, 120, 0, 0),
                                                    engine::TintTo::create(kTintSeconds, 255, 255, 255),
                                                    nullptr));
    }
    if (bullet->getBulletType() == BULLET_TANK_SHELL) {
        enemy->changeBlood(-b.m_pTank->getAttact());
    } else if (bullet->getBulletType() == BULLET_TANK_MISSILE) {
        enemy->changeBlood(-GameDataManager::shareInstance()->getDaoDanAttact());
    }
    bullet->removeFromParentAndCleanup(true);
    b.m_roster.forgetTankBullet(bullet);
}

void BattleHits::enemyHitsDone(EnemyFighter* enemy) {
    GameFightLayer& b = m_battle;
    // An enemy already dying (a boss falling, a wreck awaiting removal) dies only once.
    if (enemy->getBlood() < 1 && !b.m_roster.isForgotten(enemy)) {
        b.enemyDieCallFun(enemy);
        ++b.m_nComboCount;
        if (b.m_nComboCount > 1) b.refreshComb();
    }
}
