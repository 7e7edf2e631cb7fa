#pragma once
// The game's door to the animation packs: the one process-wide loader, reached by the names
// the combat and battle code use. Loading a pack twice is harmless, freeing one never loaded
// does nothing, and an unknown animation name gives null, which every caller checks.

namespace engine {
class FiniteTimeAction;
class Sprite;
}  // namespace engine

class GameAnimatePacks {
public:
    static bool loadPack(const char* packPath);
    static void freePack(const char* packPath);
    // Plays the animation once and ends, so a removal step can follow it in a sequence.
    static engine::FiniteTimeAction* createAnimateOnce(const char* animationName);
    // A centred sprite on the animation's first frame, running nothing.
    static engine::Sprite* createAnimationSprite(const char* animationName);
    // The same sprite, running the animation forever.
    static engine::Sprite* createLoopingSprite(const char* animationName);
    // Initialises a sprite of the caller's own class on the animation's first frame, flipped
    // by the animation's flags; false when there is no such animation or frame.
    static bool initWithFirstFrame(engine::Sprite* sprite, const char* animationName);

    GameAnimatePacks() = delete;
};
