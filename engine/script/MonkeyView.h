#pragma once
// What the monkey (Monkey, --monkey N) needs from the game: what the running screen offers to
// touch, a name for it in messages, a mark that changes while the screen makes progress, and
// the game's own rules checked after each step. The game implements it; the engine knows no
// game classes. Areas are in design points of the window, y-up.

#include <string>
#include <vector>

#include "base/Geometry.h"

namespace engine {

struct MonkeyTarget {
    enum class Kind {
        Button,   // a push button: tapped, tapped again and again, held
        Control,  // something else to touch: a card, a cell, a switch, a carousel
        Aim,      // where a fighting finger drags to (an aircraft)
        Hazard,   // what a reckless fighter drags into (an enemy bullet)
    };
    Kind kind = Kind::Button;
    Rect area;
    std::string name;    // for the action's description: "button 2 of GameShopLayer"
    bool quits = false;  // answering it ends the session (the exit prompt's confirm)
};

class MonkeyView {
public:
    virtual ~MonkeyView() = default;

    // After each start of the application (the monkey restarts a session that quit): the view
    // installs what it watches with (the touch dispatcher is new after a start).
    virtual void attach() = 0;
    // The screen and the dialog on top of it, e.g. "GameFightLayer under FightPauseLayer".
    virtual std::string screenName() = 0;
    // Changes whenever the screen makes progress (another screen or dialog, a battle's clock,
    // its enemies, the tank's hit points); a mark that stays put for long means a stuck screen.
    virtual std::string progressMark() = 0;
    // A fight is under way and open to the hands (no dialog over it).
    virtual bool fighting() = 0;
    // What the screen offers now, topmost first; a dialog's offer hides what lies below it.
    virtual void targets(std::vector<MonkeyTarget>& out) = 0;
    // The game's rules after a step: "" when they hold, else what is wrong, in a sentence.
    virtual std::string check() = 0;
    // What the monkey has done in the game so far, for its summary ("3 purchases, 1 victory").
    virtual std::string tally() { return ""; }
};

}  // namespace engine
