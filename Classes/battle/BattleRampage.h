#pragma once
// Rampage: for five seconds the tank fires its wide fan, weak enemies pour in ten a second
// from both edges and the background races. This piece holds whether a rampage is on and the
// speeds it gives the background bands; its spawning step stays scheduled on the battle
// layer, so freezing the battle holds it like every other step of the fight. It reaches the
// battle only through the battle's public interface (the tank, the roster, the clock, the steps).

class GameFightLayer;

class BattleRampage {
public:
    explicit BattleRampage(GameFightLayer& battle) : m_battle(battle) {}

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
    GameFightLayer& m_battle;
    bool m_bOn = false;
};
