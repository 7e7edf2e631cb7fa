/*
 * Finds out once a frame what touches what and reports it to the HitResponder. run() settles the
 * tank's shells and the deaths they cause before it looks at ramming enemies, enemy bullets and
 * pickups. Hits are kept single through the roster: what has been used up is forgotten or taken
 * off the stage, and later checks skip it.
 */
#include "battle/BattleHits.h"

#include "actions/Actions.h"
#include "battle/BattleRoster.h"
#include "battle/HitResponder.h"
#include "combat/DropGoods.h"
#include "combat/EnemyFighter.h"
#include "combat/GameBullet.h"
#include "combat/PlaneFighter.h"
#include "core/Node.h"
#include "data/GameDataManager.h"
#include "scene/Sprite.h"

namespace {
constexpr float kSparkSeconds = 0.1f;
constexpr float kTintSeconds = 0.05f;
}  // namespace

void BattleHits::start() {
    m_stage.schedule(kStep, 0.f, [this](float) { run(); });
}

void BattleHits::stop() {
    m_stage.unschedule(kStep);
}

bool BattleHits::isRunning() const {
    return m_stage.isScheduled(kStep);
}

void BattleHits::run() {
    HitResponder& fight = m_responder;
    PlaneFighter* tank = fight.getTank();
    if (!tank) return;
    // Pass 1: the tank's bullets against the enemies.
    if (m_broadPhase == BroadPhase::PairLoop)
        hitEnemiesPairLoop();
    else
        hitEnemies();

    // Pass 2: enemies ramming the tank. A wreck shot down this frame no longer rams.
    BattleRoster& roster = m_roster;
    for (EnemyFighter* enemy : roster.enemies()) {
        if (!roster.onStage(enemy) || roster.isForgotten(enemy)) continue;
        if (!enemy->hitBox().intersectsRect(tank->hitBox())) continue;
        // Forgotten before the shield and the invincibility are asked about, so an enemy that
        // touches a protected tank is spent as well and cannot hurt it when the protection ends.
        roster.forgetEnemy(enemy);
        if (tank->isShielded() || fight.isInvincible()) continue;
        fight.tankHittedEffect(enemy);
        fight.tankHitCallFun();
        fight.updateTankHp(-enemy->getAttact());
    }

    // Pass 3: enemy bullets against the tank and the ground.
    const engine::Vec2 tankAt = tank->getPosition();
    for (GameBullet* bullet : roster.enemyBullets()) {
        if (!roster.onStage(bullet)) continue;
        const bool lightning = bullet->getBulletType() == BULLET_LIGHTNING;
        // The tank's position counts here, not its hit box: a bullet that only grazes the box
        // flies on to the ground.
        if (bullet->boundingBox().containsPoint(tankAt)) {
            if (roster.isForgotten(bullet)) continue;  // a bolt hurts once
            roster.forgetEnemyBullet(bullet);
            if (!lightning) bullet->removeFromParentAndCleanup(true);
            if (fight.isInvincible() || tank->isShielded()) continue;
            if (!lightning) fight.tankHittedEffect(bullet);
            fight.tankHitCallFun();
            fight.updateTankHp(-bullet->getAttact());
        } else if (bullet->getPositionY() <= tankAt.y && !lightning) {
            // At or below the tank's height without touching it: the bullet bursts on the ground
            // and costs no HP.
            fight.tankHittedEffect(bullet);
            roster.forgetEnemyBullet(bullet);
            bullet->removeFromParentAndCleanup(true);
        }
    }

    // Pass 4: pickups. Collected ones leave the drop list at once, so walk a copy.
    const BattleRoster::Drops drops = roster.drops();
    for (DropGoods* goods : drops) {
        if (!roster.onStage(goods) || !goods->boundingBox().intersectsRect(tank->hitBox())) continue;
        // Read first, since the pickup may no longer exist once the roster and the stage have let
        // it go.
        const int kind = goods->getType();
        roster.dropPickup(goods);
        goods->removeFromParentAndCleanup(true);
        fight.tankGetBuff(kind);
    }
}

void BattleHits::hitEnemies() {
    // The shells and their boxes, once per frame: nothing in this pass moves a shell or brings
    // back one that has left the battle, so skipping those now changes no hit.
    m_shells.clear();
    // m_boxes[i] is the box of m_shells[i]; the grid answers with that index, so both must be
    // filled in step.
    m_boxes.clear();
    const BattleRoster& roster = m_roster;
    for (GameBullet* bullet : roster.tankBullets()) {
        if (!roster.onStage(bullet)) continue;
        m_shells.push_back(bullet);
        m_boxes.push_back(bullet->boundingBox());
    }
    m_grid.build(m_boxes, engine::Rect(engine::Vec2(), m_stage.getContentSize()), roster.enemies().size());
    for (EnemyFighter* enemy : roster.enemies()) {
        if (roster.onStage(enemy) && !m_shells.empty()) {
            // No overlap test follows, unlike in the pair loop, so the query has to give only
            // boxes that truly meet the hit box, in list order, for the two ways to agree.
            m_grid.query(enemy->hitBox(), m_candidates);
            for (int index : m_candidates) {
                GameBullet* bullet = m_shells[static_cast<std::size_t>(index)];
                // A shell leaves the stage with its first hit, so one found for two enemies
                // strikes only the earlier in the list.
                if (!roster.onStage(bullet) || !roster.onStage(enemy)) continue;
                shellHitsEnemy(bullet, enemy);
            }
        }
        // Runs even for an enemy that no shell met, so HP lost to the bomb leads to a death here
        // as well.
        enemyHitsDone(enemy);
    }
}

void BattleHits::hitEnemiesPairLoop() {
    const BattleRoster& roster = m_roster;
    for (EnemyFighter* enemy : roster.enemies()) {
        for (GameBullet* bullet : roster.tankBullets()) {
            if (!bullet->boundingBox().intersectsRect(enemy->hitBox())) continue;
            if (!roster.onStage(bullet) || !roster.onStage(enemy)) continue;
            shellHitsEnemy(bullet, enemy);
        }
        enemyHitsDone(enemy);
    }
}

void BattleHits::shellHitsEnemy(GameBullet* bullet, EnemyFighter* enemy) {
    if (engine::Sprite* spark = engine::Sprite::create("effect/shouji.png")) {
        spark->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        spark->setScale(0.f);
        const engine::Size size = bullet->getContentSize();
        // A 20 by 40 shell at (100, 300) puts the spark at (110, 340).
        spark->setPosition(bullet->getPosition() + engine::Vec2(size.width * 0.5f, size.height));
        m_stage.addChild(spark, BattleHits::kSparkZOrder);
        spark->runAction(engine::Sequence::create(
            engine::ScaleTo::create(kSparkSeconds, 1.f), engine::ScaleTo::create(kSparkSeconds, 0.f),
            engine::CallFunc::create([spark] { spark->removeFromParentAndCleanup(true); }), nullptr));
    }
    if (engine::Sprite* picture = enemy->getFighterSprite()) {
        picture->runAction(engine::Sequence::create(engine::TintTo::create(kTintSeconds, 120, 0, 0),
                                                    engine::TintTo::create(kTintSeconds, 255, 255, 255),
                                                    nullptr));
    }
    // Other bullet types show the spark but take no HP. getTank() is used unchecked because run()
    // has already returned if there is no tank.
    if (bullet->getBulletType() == BULLET_TANK_SHELL) {
        enemy->changeBlood(-m_responder.getTank()->getAttact());
    } else if (bullet->getBulletType() == BULLET_TANK_MISSILE) {
        enemy->changeBlood(-GameDataManager::shareInstance()->getDaoDanAttact());
    }
    bullet->removeFromParentAndCleanup(true);
    m_roster.forgetTankBullet(bullet);
}

void BattleHits::enemyHitsDone(EnemyFighter* enemy) {
    // An enemy already dying (a boss falling, a wreck awaiting removal) dies only once.
    if (enemy->getBlood() < 1 && !m_roster.isForgotten(enemy)) {
        m_responder.enemyDieCallFun(enemy);
        m_responder.countComboKill();
    }
}
