#pragma once
// The fight's passing sights and their sounds: an animation played once where something burst,
// the small explosion where the tank was hit, an enemy's explosion and the screen shake. They go
// on the stage (the battle layer) and remove themselves; a missing animation shows nothing.

namespace engine {
class Node;
struct Vec2;
}  // namespace engine

class BattleEffects {
public:
    // The screen shake, an action of the stage.
    static constexpr int kShakeActionTag = 1;
    // Over fighters and bullets.
    static constexpr int kZOrder = 5;

    explicit BattleEffects(engine::Node& stage) : m_stage(stage) {}

    // Plays an animation once at a point and removes it.
    void playOnce(const char* animation, const engine::Vec2& point, float scale);
    // The small explosion where something hit the tank (or reached the ground), at the node.
    void tankHit(engine::Node* node);
    // An enemy's explosion (its pack's animation, if it names one) and its sound.
    void enemyBurst(const char* animation, const engine::Vec2& point);
    // The stage shakes for a moment and comes back to rest.
    void shake();
    // A running shake ends at rest, so nothing is drawn off-centre.
    void stopShake();

private:
    engine::Node& m_stage;
};
