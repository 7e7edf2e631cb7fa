#pragma once
// The fight's gold: coins that burst from a kill or the fallen boss, rest, fly to the gold icon
// and count there (CoinFlight), the count and the pop of the gold label. Coins go on the stage
// (the battle layer), so freezing the battle holds them; the gold is credited to the profile
// only at the victory, by the battle.

#include "actions/BezierTo.h"

namespace engine {
class Node;
struct Vec2;
}  // namespace engine
class BattleHud;

class BattleCoins {
public:
    // Coins fly at the tank's height in the stage's order.
    static constexpr int kZOrder = 4;

    BattleCoins(engine::Node& stage, BattleHud& hud) : m_stage(stage), m_hud(hud) {}

    // The level whose boss the shower is for.
    void setLevel(int copyId, int passId) {
        m_nCopyId = copyId;
        m_nPassId = passId;
    }
    int gold() const { return m_nGold; }

    // The two coins of a kill, from `at`.
    void dropFromKill(const engine::Vec2& at);
    // The boss's shower: `coins` coins burst from `at` over twice `width`, then fly to the gold
    // icon one after another.
    void shower(const engine::Vec2& at, float width, int coins);
    // The shower of this level's boss.
    void showerForBoss(const engine::Vec2& at, float width) {
        shower(at, width, bossCoinCount(m_nCopyId, m_nPassId));
    }
    // A coin reached the icon: it counts, sounds and pops the label.
    void arrive();
    // Coins in the boss's shower for a level; campaigns past the table use its last row.
    static int bossCoinCount(int copyId, int passId);

private:
    engine::Node* create(const engine::Vec2& at);
    // A coin that bursts along `burst` for burstSeconds (if positive), waits `wait` seconds (if
    // positive), flies to the gold icon, counts and goes.
    void fly(engine::Node* coin, float wait, float burstSeconds = 0.f,
             const engine::BezierConfig& burst = engine::BezierConfig());

    engine::Node& m_stage;
    BattleHud& m_hud;
    int m_nCopyId = 0;
    int m_nPassId = 0;
    int m_nGold = 0;
};
