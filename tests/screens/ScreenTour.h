#pragma once
// A walk through every screen and state a player meets, played the way a player would: taps
// on the buttons found in the node tree, the back key, swipes, and the battle flown by the
// built-in pilot. Each stop is handed to a ShotTaker (ScreenShots) under a stable name. Stories start
// from a clean profile with a fixed seed; frames are stepped one by one, so the walk is the
// same on every run.

#include <functional>
#include <string>

#include "base/Geometry.h"
#include "battle/AutoPilot.h"

namespace engine {
class Node;
}

namespace screentest {

class ShotTaker;

// The pilot's touches straight to the dispatcher, as the application would deliver them.
void deliverPilotTouch(const engine::InputEvent& event);

class ScreenTour {
public:
    // frameWidth x frameHeight is the window the director is fitted to before each story.
    ScreenTour(ShotTaker& shots, float frameWidth, float frameHeight);

    void walkEverything();

    void firstPlay();
    void battleEffects();
    void defeat();
    void mainScreen();
    void upgradePanel();
    void shop();
    void settings();
    void campaignsAndLevels();

private:
    // A fresh start: clean profile (a returning player unless told), seed, director fitted.
    void begin(bool newPlayer);
    void shot(const std::string& name);
    // Tabs the keyboard focus round every control it reaches on the screen now and fails for
    // one a player cannot see or press; then puts the screen back as it was (lists at their
    // offsets, the focus hidden).
    void walkFocus(const std::string& name);
    void frames(int count);
    // Steps until the condition holds; false (and a test failure naming what) after maxFrames.
    bool until(const std::function<bool()>& condition, int maxFrames, const std::string& what);
    void tapAt(const engine::Vec2& point);
    // Taps the middle of a node's box; a failure when there is none.
    bool tap(engine::Node* node, const std::string& what);
    void swipe(engine::Node* across, float dx);
    void back();
    static engine::Node* running();

    ShotTaker& m_shots;
    float m_frameWidth;
    float m_frameHeight;
    bool m_pilot = false;  // the battle is flown by the built-in pilot
    AutoPilot m_autoPilot;
    std::string m_story;
};

}  // namespace screentest
