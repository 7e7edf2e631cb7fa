#pragma once
// The battle's collision passes, run once a frame from the battle's hit step: the tank's shells
// against the enemies (through HitGrid, or pair by pair as the reference), enemies ramming the
// tank, enemy bullets against the tank and the ground, pickups. It holds the first pass's
// per-frame buffers so the pass allocates nothing once they have grown; what follows from a hit
// (deaths, coins, the tank's HP) stays with the battle, reached through HitResponder; who takes
// part comes from the roster, and the sparks go on the stage. It owns its step (kStep), a keyed
// step on the stage (the battle layer), so freezing the battle holds it.

#include <vector>

#include "base/Geometry.h"
#include "battle/HitGrid.h"

namespace engine {
class Node;
}
class BattleRoster;
class EnemyFighter;
class GameBullet;
class HitResponder;

class BattleHits {
public:
    // How the first pass finds the shells that may meet an enemy. Both make the same hits in
    // the same order; the pair loop, every shell against every enemy, is the plain reference the
    // grid is checked and measured against.
    enum class BroadPhase { Grid, PairLoop };
    // Where a shell meets an enemy a spark shows, with the explosions over fighters and bullets.
    static constexpr int kSparkZOrder = 5;

    BattleHits(BattleRoster& roster, engine::Node& stage, HitResponder& responder)
        : m_roster(roster), m_stage(stage), m_responder(responder) {}

    // The key of its step on the stage.
    static constexpr const char* kStep = "hits";

    // The passes run every frame from now (a running step keeps its place) until stopped.
    void start();
    void stop();
    bool isRunning() const;
    // All four passes, in order; nothing without a tank.
    void run();
    // The grid unless chosen otherwise; takes effect from the next run.
    void setBroadPhase(BroadPhase broadPhase) { m_broadPhase = broadPhase; }
    BroadPhase broadPhase() const { return m_broadPhase; }

private:
    // Pass 1, through the grid or pair by pair; both make the same hits in the same order: for
    // each enemy in list order, the shells meeting it in list order.
    void hitEnemies();
    void hitEnemiesPairLoop();
    void shellHitsEnemy(GameBullet* bullet, EnemyFighter* enemy);
    // After an enemy's shells: one that has no HP left dies (once) and counts for the combo.
    void enemyHitsDone(EnemyFighter* enemy);

    BattleRoster& m_roster;
    engine::Node& m_stage;
    HitResponder& m_responder;
    BroadPhase m_broadPhase = BroadPhase::Grid;
    HitGrid m_grid;
    std::vector<GameBullet*> m_shells;
    std::vector<engine::Rect> m_boxes;
    std::vector<int> m_candidates;
};
