#pragma once
// The level's waves, its clock and the boss's arrival: one enemy of the level's kinds every
// 0.8 s while 60 clock ticks run, then, once the sky is clear, the blinking warning and the
// boss, whose bar (BattleBossBar) it shows. It holds the level's kinds, the enemy table and the
// time left, and owns its two steps (kSpawnStep, kClockStep), keyed steps on the stage (the
// battle layer), so freezing the battle holds them. It reaches the fight only through what it is
// handed: the stage, the roster, the display, the boss bar, the receiver it gives its enemies
// and FightHost (the tank, the strength factor, the fight's steps).

#include <vector>

#include "data/EnemyInfo.h"

namespace engine {
class Node;
}
class Battlefield;
class BattleBossBar;
class BattleHud;
class BattleRoster;
class FightHost;

class BattleWaves {
public:
    static constexpr int kLevelSeconds = 60;
    static constexpr float kWaveInterval = 0.8f;
    static constexpr float kClockInterval = 1.0f;
    // The boss's tag on the stage.
    static constexpr int kBossTag = 1000;
    // The keys of its steps on the stage.
    static constexpr const char* kSpawnStep = "waves.spawn";
    static constexpr const char* kClockStep = "waves.clock";

    BattleWaves(engine::Node& stage, BattleRoster& roster, BattleHud& hud, BattleBossBar& bossBar,
                Battlefield& field, FightHost& host)
        : m_stage(stage), m_roster(roster), m_hud(hud), m_bossBar(bossBar), m_field(field), m_host(host) {}

    void setLevel(const std::vector<int>& planes, int bossId);
    void setEnemyInfos(std::vector<EnemyInfo> infos) { m_vEnemyInfos = std::move(infos); }
    // A copy of the first record of that type and id; an empty record (id -1) when none.
    EnemyInfo enemyInfo(int type, int id) const;
    int timeLeft() const { return m_nTimeLeft; }

    // (Re)starts the waves: one enemy every 0.8 s; while they run this changes nothing.
    void startSpawning();
    void stopSpawning();
    bool isSpawning() const;
    // Starts the level clock: a tick every 1.0 s, until the sky is clear after the last.
    void startClock();
    bool isClockRunning() const;

    // One enemy of the level's kinds on a random row and side.
    void spawn();
    // One clock tick: the arrow moves on; past the last, the waves stop and an empty sky
    // brings the warning.
    void tick();
    void warn();
    void bossCome();
    // The boss of the level, with its bar; a level with no boss to field is won.
    void createBoss();

private:
    engine::Node& m_stage;
    BattleRoster& m_roster;
    BattleHud& m_hud;
    BattleBossBar& m_bossBar;
    Battlefield& m_field;
    FightHost& m_host;
    std::vector<int> m_vPlanes;
    int m_nBossId = 0;
    std::vector<EnemyInfo> m_vEnemyInfos;
    int m_nTimeLeft = kLevelSeconds;
};
