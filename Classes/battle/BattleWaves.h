#pragma once
// The level's waves, its clock and the boss's arrival: one enemy of the level's kinds every
// 0.8 s while 60 clock ticks run, then, once the sky is clear, the blinking warning and the
// boss with its bar. It holds the level's kinds, the enemy table, the time left and the boss's
// full hit points; its steps stay scheduled on the battle layer (freezing holds them), and the
// battle's step names forward here. It reaches the battle only through the battle's public
// interface (the tank, the strength factor, the roster, the display, the steps).

#include <vector>

#include "data/EnemyInfo.h"

class GameFightLayer;

class BattleWaves {
public:
    static constexpr int kLevelSeconds = 60;
    static constexpr float kWaveInterval = 0.8f;

    explicit BattleWaves(GameFightLayer& battle) : m_battle(battle) {}

    void setLevel(const std::vector<int>& planes, int bossId);
    void setEnemyInfos(std::vector<EnemyInfo> infos) { m_vEnemyInfos = std::move(infos); }
    // A copy of the first record of that type and id; an empty record (id -1) when none.
    EnemyInfo enemyInfo(int type, int id) const;
    int timeLeft() const { return m_nTimeLeft; }

    // One enemy of the level's kinds on a random row and side.
    void spawn();
    // One clock tick: the arrow moves on; past the last, the waves stop and an empty sky
    // brings the warning.
    void tick();
    void warn();
    void bossCome();
    void createBoss();
    void refreshBossBar();

private:
    GameFightLayer& m_battle;
    std::vector<int> m_vPlanes;
    int m_nBossId = 0;
    std::vector<EnemyInfo> m_vEnemyInfos;
    int m_nTimeLeft = kLevelSeconds;
    int m_nBossMaxHp = 0;
};
