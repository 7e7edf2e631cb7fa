/*
 * Turns combat messages and direct calls into changes of the fight's lists. Bullets come in
 * through receive(), enemies and pickups through the enlist calls; bullets and enemies go out by
 * way of the removal lists, which applyRemovals() empties. Leaving a list does not take a node off
 * the stage: that is up to the caller. applyRemovals() must not run while one of the lists is
 * being walked.
 */
#include "battle/BattleRoster.h"

#include "actions/Actions.h"
#include "combat/Battlefield.h"
#include "combat/CombatCodes.h"
#include "combat/DropGoods.h"
#include "combat/EnemyFighter.h"
#include "combat/GameBullet.h"

BattleRoster::BattleRoster(engine::Node& stage, Battlefield& battlefield)
    : m_stage(stage), m_battlefield(battlefield) {}

BattleRoster::~BattleRoster() = default;

void BattleRoster::receive(int code, void* payload, int size) {
    switch (code) {
        case MSG_TANK_BULLET_GONE:
            forget(payload, size, m_pTankBulletsToRemove);
            break;
        case MSG_TANK_BULLETS_FIRED:
            adopt(payload, kTankBulletZOrder, m_pTankBullets, true);
            break;
        case MSG_ENEMY_BULLETS_FIRED:
            adopt(payload, kEnemyBulletZOrder, m_pEnemyBullets, false);
            break;
        case MSG_ENEMY_GONE:
            forget(payload, size, m_pEnemiesToRemove);
            break;
        case MSG_ENEMY_BULLET_GONE:
            forget(payload, size, m_pEnemyBulletsToRemove);
            break;
        default:
            break;
    }
}

// The payload is the address of a pointer, so it is dereferenced once to reach the object. The
// member's own list is untouched here.
template <typename T>
void BattleRoster::forget(void* payload, int size, engine::RefArray<T>& removals) {
    if (size != kMessageSize || !payload) return;
    // The message carries a plain Ref*: only a member of the list's kind can be in the list.
    removals.pushBack(dynamic_cast<T*>(*static_cast<engine::Ref**>(payload)));
}

void BattleRoster::adopt(void* payload, int zOrder, Bullets& list, bool fadeIn) {
    if (!payload) return;
    const auto& fired = *static_cast<engine::RefArray<engine::Ref>*>(payload);
    for (engine::Ref* item : fired) {
        GameBullet* bullet = dynamic_cast<GameBullet*>(item);
        // This ends the whole batch, while the parent test below skips a single bullet: from
        // bullet, bullet, other, bullet, just the first two are adopted.
        if (!bullet) break;
        // A bullet handed over twice stays where it was adopted first.
        if (bullet->getParent()) continue;
        bullet->setReceiver(&m_battlefield);
        m_stage.addChild(bullet, zOrder);
        list.pushBack(bullet);
        if (fadeIn) bullet->runAction(engine::FadeTo::create(0.1f, 255));
    }
}

void BattleRoster::enlistEnemy(EnemyFighter* enemy, int tag) {
    if (!enemy) return;
    // The invalid tag stands for "none given", so it is not passed on to the stage as if it were a
    // real one.
    if (tag == engine::Node::kInvalidTag)
        m_stage.addChild(enemy, kEnemyZOrder);
    else
        m_stage.addChild(enemy, kEnemyZOrder, tag);
    m_pEnemies.pushBack(enemy);
}

void BattleRoster::enlistPickup(DropGoods* goods) {
    m_pDrops.pushBack(goods);
}

// Changes the list immediately, so a caller looping over pickups has to loop over a copy.
void BattleRoster::dropPickup(DropGoods* goods) {
    m_pDrops.erase(goods);
}

void BattleRoster::forgetTankBullet(GameBullet* bullet) {
    m_pTankBulletsToRemove.pushBack(bullet);
}

void BattleRoster::forgetEnemyBullet(GameBullet* bullet) {
    m_pEnemyBulletsToRemove.pushBack(bullet);
}

// From here until applyRemovals(), isForgotten() answers true for this enemy, which is how later
// steps of the frame know to leave it alone.
void BattleRoster::forgetEnemy(EnemyFighter* enemy) {
    m_pEnemiesToRemove.pushBack(enemy);
}

void BattleRoster::applyRemovals() {
    applyRemovals(m_pEnemies, m_pEnemiesToRemove);
    applyRemovals(m_pTankBullets, m_pTankBulletsToRemove);
    applyRemovals(m_pEnemyBullets, m_pEnemyBulletsToRemove);
}

// The removal list retains its members too, so each one outlives its erasure until clear().
// Clearing also ends their forgotten state; without it isForgotten() would go on answering true.
template <typename T>
void BattleRoster::applyRemovals(engine::RefArray<T>& list, engine::RefArray<T>& removals) {
    for (T* gone : removals) list.erase(gone);
    removals.clear();
}
