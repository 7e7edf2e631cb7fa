#pragma once
// Who takes part in the fight: the tank's bullets, the enemies' bullets, the enemies (the boss
// among them) and the pickups on the ground, each kept in a typed list. A list retains each
// member while it takes part in the fight; the node tree owns the nodes and decides what is
// drawn, so a member that has left the tree stays valid until it also leaves its list. Bullets,
// enemies and pickups are put on the stage before they are listed.
//
// Leaving is two-step for bullets and enemies: forget...() (or a "gone" message) collects a
// member in the removal list, and applyRemovals(), at the start of the next frame, drops what was
// collected, so no list changes while a step of the frame walks it. A collected pickup leaves
// its list at once (the pass that collects it walks a copy).

#include "base/RefArray.h"
#include "core/Node.h"

class Battlefield;
class DropGoods;
class EnemyFighter;
class GameBullet;

class BattleRoster {
public:
    using Bullets = engine::RefArray<GameBullet>;
    using Enemies = engine::RefArray<EnemyFighter>;
    using Drops = engine::RefArray<DropGoods>;

    static constexpr int kEnemyZOrder = 2;
    static constexpr int kTankBulletZOrder = 3;
    static constexpr int kPickupZOrder = 4;
    static constexpr int kEnemyBulletZOrder = 5;

    // Members go on `stage`; adopted bullets get `battlefield` as their receiver and fight.
    BattleRoster(engine::Node& stage, Battlefield& battlefield);
    ~BattleRoster();
    BattleRoster(const BattleRoster&) = delete;
    BattleRoster& operator=(const BattleRoster&) = delete;

    Bullets& tankBullets() { return m_pTankBullets; }
    Bullets& enemyBullets() { return m_pEnemyBullets; }
    Enemies& enemies() { return m_pEnemies; }
    Drops& drops() { return m_pDrops; }
    const Bullets& tankBullets() const { return m_pTankBullets; }
    const Bullets& enemyBullets() const { return m_pEnemyBullets; }
    const Enemies& enemies() const { return m_pEnemies; }
    const Drops& drops() const { return m_pDrops; }
    const Bullets& tankBulletsToRemove() const { return m_pTankBulletsToRemove; }
    const Bullets& enemyBulletsToRemove() const { return m_pEnemyBulletsToRemove; }
    const Enemies& enemiesToRemove() const { return m_pEnemiesToRemove; }
    // Whether a member is still on the stage (a listed member is retained, so safe to read).
    bool onStage(const engine::Node* member) const { return member->getParent() == &m_stage; }

    // The combat messages about the lists: fired bullets (codes 1, 2) are adopted at once, in
    // order, stopping at the first object that is not a bullet; one already on stage stays where
    // it was adopted first. Gone objects (codes 0, 3, 4; payload the address of a Ref*, size 4)
    // are collected for the next frame. Other codes and malformed payloads change nothing.
    void receive(int code, void* payload, int size);

    // Puts an enemy on stage (with `tag`, if one is given) and lists it.
    void enlistEnemy(EnemyFighter* enemy, int tag = engine::Node::kInvalidTag);
    // Lists a pickup already on stage.
    void enlistPickup(DropGoods* goods);

    // Collected for the next frame's removal.
    void forgetTankBullet(GameBullet* bullet);
    void forgetEnemyBullet(GameBullet* bullet);
    void forgetEnemy(EnemyFighter* enemy);
    // Whether the enemy, or the enemy bullet, was collected this frame.
    bool isForgotten(const EnemyFighter* enemy) const { return m_pEnemiesToRemove.contains(enemy); }
    bool isForgotten(const GameBullet* enemyBullet) const {
        return m_pEnemyBulletsToRemove.contains(enemyBullet);
    }
    // A collected pickup leaves at once.
    void dropPickup(DropGoods* goods);

    // Drops every collected member from its list (the first listing of each) and empties the
    // removal lists: enemies, then tank bullets, then enemy bullets.
    void applyRemovals();

private:
    template <typename T>
    static void forget(void* payload, int size, engine::RefArray<T>& removals);
    void adopt(void* payload, int zOrder, Bullets& list, bool fadeIn);
    template <typename T>
    static void applyRemovals(engine::RefArray<T>& list, engine::RefArray<T>& removals);

    engine::Node& m_stage;
    Battlefield& m_battlefield;
    Bullets m_pTankBullets;
    Bullets m_pEnemyBullets;
    Bullets m_pTankBulletsToRemove;
    Bullets m_pEnemyBulletsToRemove;
    Enemies m_pEnemies;
    Enemies m_pEnemiesToRemove;
    Drops m_pDrops;
};
