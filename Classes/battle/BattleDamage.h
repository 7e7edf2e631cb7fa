#pragma once
// What follows from the collision passes (BattleHits, through HitResponder): the tank's hit
// reaction, HP and defeat, enemy deaths with their coins and pickups, the boss's fall and shower,
// the buffs, the combo count, and the bomb's blast. It holds the combo count, the tank's
// invincibility, the pickups dropped and whether the defeat has come; its timers (the HP that
// follows the bar, the buffs' ends, the victory after the boss) are actions on the stage (the
// battle layer), so freezing the battle holds them. It reaches the fight only through what it is
// handed: the stage, the roster, the display, the waves, the rampage, the coins, the effects and
// FightHost (the tank, its full HP, the boss down, the victory, the defeat).

#include "battle/HitResponder.h"

namespace engine {
class Node;
}
class BattleCoins;
class BattleEffects;
class BattleHud;
class BattleRampage;
class BattleRoster;
class BattleWaves;
class FightHost;

class BattleDamage : public HitResponder {
public:
    static constexpr int kMaxDrops = 5;

    struct Pieces {
        engine::Node& stage;
        BattleRoster& roster;
        BattleHud& hud;
        BattleWaves& waves;
        BattleRampage& rampage;
        BattleCoins& coins;
        BattleEffects& effects;
        FightHost& host;
    };
    explicit BattleDamage(const Pieces& pieces) : m_pieces(pieces) {}

    PlaneFighter* getTank() const override;
    bool isInvincible() const override { return m_bInvincible; }
    void tankHittedEffect(engine::Node* node) override;
    // The combo ends, the tank blinks (invincible from the next frame for the blink), the screen
    // shakes.
    void tankHitCallFun() override;
    // Changes the tank's HP by delta (clamped to 0..full); the bar follows at once, the HP
    // itself 0.1 s later, and at 0 the defeat comes (once).
    void updateTankHp(int delta) override;
    void tankGetBuff(int kind) override;
    // An enemy dies: its explosion, two coins, perhaps a pickup; the boss falls to the ground,
    // bursts, showers its coins, and the victory follows.
    void enemyDieCallFun(EnemyFighter* enemy) override;
    // A kill counts for the combo; from the second kill of a run the counter shows.
    void countComboKill() override;

    // The HP reaches the tank: at 0 the defeat comes, once.
    void refreshTankBlood(int hp);
    // A pickup may fall where the node is (at most kMaxDrops a fight).
    void dropGoods(engine::Node* node);
    // The bomb's blast: the shake, every enemy hit, every enemy bullet burst; the waves come back
    // a second later while the level clock runs.
    void bomb();
    // The boss on the ground bursts, the screen shakes, its coins shower, the victory follows.
    void bossBurst();
    void toggleInvincible() { m_bInvincible = !m_bInvincible; }

    int comboCount() const { return m_nComboCount; }
    int dropCount() const { return m_nDropCount; }

private:
    Pieces m_pieces;
    int m_nComboCount = 0;
    int m_nDropCount = 0;
    bool m_bInvincible = false;
    // The defeat comes once, however many hits reach 0 HP.
    bool m_bDefeated = false;
};
