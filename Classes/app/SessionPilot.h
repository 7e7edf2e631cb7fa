#pragma once
// The rest of a self-played session for --autoplay-levels N: while the AutoPilot fights, this
// taps through what lies between battles as a player would, with a finger of its own: the
// start button, the first-play guide, the pause menu's resume, the card reward (the middle
// card, its message, the close button), the result dialog (on to the level selection after a
// victory, to the hangar after a defeat), the hangar's campaigns button, the campaign the
// player has reached and its furthest open level. A button is tapped only once it has stood
// still for kSettleFrames, as a person waits for a screen to settle. When the Nth battle has
// ended (its victory or defeat dialog is up) it ends the program.
//
// Its taps go through the application's deliver like every other input, so a session it
// played is recorded and replayed like any other.

#include <functional>

#include "base/Geometry.h"
#include "core/InputEvent.h"

namespace engine {
class Node;
}

class SessionPilot {
public:
    static constexpr int kTouchId = 8;
    static constexpr int kSettleFrames = 60;

    // levels: battles to end before the program ends; 0 plays on for ever.
    explicit SessionPilot(int levels = 0) : m_levels(levels) {}

    void play(const std::function<void(const engine::InputEvent&)>& deliver);
    int battlesEnded() const { return m_battlesEnded; }

    // The node the pilot would tap now, or null.
    static engine::Node* target();

private:
    int m_levels;
    int m_battlesEnded = 0;
    bool m_resultUp = false;
    bool m_down = false;
    engine::Vec2 m_at;
    const engine::Node* m_seen = nullptr;
    engine::Vec2 m_seenAt;
    int m_seenFrames = 0;
};
