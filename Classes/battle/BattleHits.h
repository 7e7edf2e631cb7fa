#pragma once
// The battle's collision passes, run once a frame from the battle's hit step: the tank's shells
// against the enemies (through HitGrid, or pair by pair as the reference), enemies ramming the
// tank, enemy bullets against the tank and the ground, pickups. It holds the first pass's
// per-frame buffers so the pass allocates nothing once they have grown; what follows from a hit
// (deaths, coins, the tank's HP) stays with the battle. The step stays scheduled on the battle
// layer, so freezing the battle holds it.

#include <vector>

#include "base/Geometry.h"
#include "battle/HitGrid.h"

class EnemyFighter;
class GameBullet;
class GameFightLayer;

class BattleHits {
public:
    explicit BattleHits(GameFightLayer& battle) : m_battle(battle) {}

    // All four passes, in order; nothing without a tank.
    void run();
    // Tests the shells against every enemy pair by pair instead of through the grid: the
    // reference the broad phase is checked and measured against. Off by default.
    static void setPairLoop(bool on) { s_bPairLoop = on; }

private:
    // Pass 1, through the grid or pair by pair; both make the same hits in the same order: for
    // each enemy in list order, the shells meeting it in list order.
    void hitEnemies();
    void hitEnemiesPairLoop();
    void shellHitsEnemy(GameBullet* bullet, EnemyFighter* enemy);
    // After an enemy's shells: one that has no HP left dies (once) and counts for the combo.
    void enemyHitsDone(EnemyFighter* enemy);

    GameFightLayer& m_battle;
    HitGrid m_grid;
    std::vector<GameBullet*> m_shells;
    std::vector<engine::Rect> m_boxes;
    std::vector<int> m_candidates;
    static bool s_bPairLoop;
};
