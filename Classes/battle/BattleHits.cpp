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

bool BattleHits::s_bPairLoop = false;

void BattleHits::run() {
    GameFightLayer& b = m_battle;
    if (!b.m_pTank) return;
    // Pass 1: the tank's bullets against the enemies.
    if (s_bPairLoop)
        hitEnemiesPairLoop();
    else
        hitEnemies();

    // Pass 2: enemies ramming the tank. A wreck shot down this frame no longer rams.
    for (engine::Ref* item : b.m_pEnemies) {
        EnemyFighter* enemy = dynamic_cast<EnemyFighter*>(item);
        if (!enemy) break;
        if (!b.inBattle(enemy) || b.m_pEnemiesToRemove.contains(enemy)) continue;
        if (!enemy->hitBox().intersectsRect(b.m_pTank->hitBox())) continue;
        b.m_pEnemiesToRemove.pushBack(enemy);
        if (b.m_bInvincible || b.m_pTank->isShielded()) continue;
        b.tankHittedEffect(enemy);
        b.tankHitCallFun();
        b.updateTankHp(-enemy->getAttact());
    }

    // Pass 3: enemy bullets against the tank and the ground.
    const engine::Vec2 tankAt = b.m_pTank->getPosition();
    for (engine::Ref* item : b.m_pEnemyBullets) {
        GameBullet* bullet = dynamic_cast<GameBullet*>(item);
        if (!bullet) break;
        if (!b.inBattle(bullet)) continue;
        const bool lightning = bullet->getBulletType() == BULLET_LIGHTNING;
        if (bullet->boundingBox().containsPoint(tankAt)) {
            if (b.m_pEnemyBulletsToRemove.contains(bullet)) continue;  // a bolt hurts once
            b.m_pEnemyBulletsToRemove.pushBack(bullet);
            if (!lightning) bullet->removeFromParentAndCleanup(true);
            if (b.m_bInvincible || b.m_pTank->isShielded()) continue;
            if (!lightning) b.tankHittedEffect(bullet);
            b.tankHitCallFun();
            b.updateTankHp(-bullet->getAttact());
        } else if (bullet->getPositionY() <= tankAt.y && !lightning) {
            b.tankHittedEffect(bullet);
            b.m_pEnemyBulletsToRemove.pushBack(bullet);
            bullet->removeFromParentAndCleanup(true);
        }
    }

    // Pass 4: pickups. Collected ones leave the drop list at once, so walk a copy.
    const engine::RefArray<engine::Ref> drops = b.m_pDrops;
    for (engine::Ref* item : drops) {
        DropGoods* goods = dynamic_cast<DropGoods*>(item);
        if (!goods) break;
        if (!b.inBattle(goods) || !goods->boundingBox().intersectsRect(b.m_pTank->hitBox())) continue;
        const int kind = goods->getType();
        b.m_pDrops.erase(goods);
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
    for (engine::Ref* shot : b.m_pTankBullets) {
        GameBullet* bullet = dynamic_cast<GameBullet*>(shot);
        if (!bullet) break;
        if (!b.inBattle(bullet)) continue;
        m_shells.push_back(bullet);
        m_boxes.push_back(bullet->boundingBox());
    }
    m_grid.build(m_boxes, engine::Rect(engine::Vec2(), b.getContentSize()), b.m_pEnemies.size());
    for (engine::Ref* item : b.m_pEnemies) {
        EnemyFighter* enemy = dynamic_cast<EnemyFighter*>(item);
        if (!enemy) break;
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
    for (engine::Ref* item : b.m_pEnemies) {
        EnemyFighter* enemy = dynamic_cast<EnemyFighter*>(item);
        if (!enemy) break;
        for (engine::Ref* shot : b.m_pTankBullets) {
            GameBullet* bullet = dynamic_cast<GameBullet*>(shot);
            if (!bullet) break;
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
    b.m_pTankBulletsToRemove.pushBack(bullet);
}

void BattleHits::enemyHitsDone(EnemyFighter* enemy) {
    GameFightLayer& b = m_battle;
    // An enemy already dying (a boss falling, a wreck awaiting removal) dies only once.
    if (enemy->getBlood() < 1 && !b.m_pEnemiesToRemove.contains(enemy)) {
        b.enemyDieCallFun(enemy);
        ++b.m_nComboCount;
        if (b.m_nComboCount > 1) b.refreshComb();
    }
}
