#pragma once
// The boss's bar on the display: a frame pinned to the top middle with a fill that shows the
// share of the boss's full hit points it has left. Built when the boss comes in, refreshed when
// its hit points change; with no display or no pictures there is no bar, never a crash.

namespace engine {
class Node;
}
class BattleHud;
class GameFighter;

class BattleBossBar {
public:
    explicit BattleBossBar(BattleHud& hud) : m_hud(hud) {}

    // The boss is in with `fullHp` hit points: the bar shows, full.
    void show(int fullHp);
    // The fill follows the boss's hit points; no boss, no bar or no full HP changes nothing.
    void refresh(const GameFighter* boss);
    int fullHp() const { return m_nFullHp; }

private:
    BattleHud& m_hud;
    int m_nFullHp = 0;
};
