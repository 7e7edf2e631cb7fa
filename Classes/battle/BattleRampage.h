#pragma once
// Rampage: for five seconds the tank fires its wide fan, weak enemies pour in ten a second
// from both edges and the background races. This piece holds whether a rampage is on and the
// speeds it gives the background bands, and owns its spawning step (kSpawnStep), a keyed step
// on the stage (the battle layer), so freezing the battle holds it like every other step of the
// fight. It reaches the fight only through what it is handed: the stage, the roster, the waves
// it stands in for, the receiver it gives its enemies and FightHost (the tank).

namespace engine {
class Node;
}
class Battlefield;
class BattleRoster;
class BattleWaves;
class FightHost;

class BattleRampage {
public:
    static constexpr int kDimmerTag = 100;
    static constexpr int kBannerTag = 101;
    static constexpr int kBannerZOrder = 10;
    static constexpr int kSpeedLineZOrder = 9;
    // The key of its step on the stage.
    static constexpr const char* kSpawnStep = "rampage.spawn";

    BattleRampage(engine::Node& stage, BattleRoster& roster, BattleWaves& waves, Battlefield& field,
                  FightHost& host)
        : m_stage(stage), m_roster(roster), m_waves(waves), m_field(field), m_host(host) {}

    bool isOn() const { return m_bOn; }
    // Points per frame the background band (0 far, 1 middle, 2 near) scrolls by.
    int bandSpeed(int band) const;

    // Starts a rampage (again, if one is on): the tank's fan and glow, the dimmer and banner,
    // the waves give way to the rampage spawner.
    void begin();
    // Ends it: the tank's own weapon back, the waves back while the level clock runs.
    void end();
    // Takes the dimmer away at once and shrinks the banner out.
    void removeSprites();
    // One rampage enemy on a random row and side, and a speed line across the sky.
    void spawn();

private:
    engine::Node& m_stage;
    BattleRoster& m_roster;
    BattleWaves& m_waves;
    Battlefield& m_field;
    FightHost& m_host;
    bool m_bOn = false;
};
