#pragma once
// A careless player for --monkey N: N actions picked at random from a seed of its own, weighted
// towards what the screen offers (MonkeyView): taps on buttons and beside them, the same button
// tapped again quickly, long holds and drags that go on while the screen changes under them,
// two fingers at once, the back key, trips to the background (more often while a fade runs),
// the window changing shape or density, keys (pressed, held, the focus walked with Tab or the
// arrows and then pressed), pad buttons and sticks, the mouse wheel, and pauses to watch. Half
// its fights it fights out, dragging towards the aircraft with one finger and steering with the
// keys and the pad; some it fights as recklessly, dragging the tank into the bullets; some it
// leaves to themselves; in the rest its hands wander as anywhere else.
// The exit prompt's confirm is rarely tapped.
//
// It is driven once per frame, before the frame's step (also while the application is in the
// background, when no step runs): act() delivers what is due now through the given function,
// which must be the application's deliver, so a recording holds every input. The same seed and
// the same game give the same inputs. Touch ids are kFirstTouchId and up, clear of the pilots'.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "core/InputEvent.h"
#include "script/MonkeyView.h"

namespace engine {

class Monkey {
public:
    static constexpr int kFirstTouchId = 20;
    static constexpr int kFingers = 8;

    Monkey(uint32_t seed, long long actions);

    struct Situation {
        Size window;  // design points
        bool background = false;
        bool fading = false;  // a scene change or fade is under way
    };
    using Deliver = std::function<void(const InputEvent&)>;

    // One frame: the inputs now due, and a new action when the last one's gap is over.
    void act(MonkeyView& view, const Situation& situation, const Deliver& deliver);
    // After the session ended and a new one started: fingers and a pending return from the
    // background belonged to the old one.
    void forgetSession();

    long long actionsDone() const { return m_done; }
    bool finished() const { return m_done >= m_actions && m_pending.empty(); }
    // The latest action, for messages: "tap button 2 of GameShopLayer at (480, 80)".
    const std::string& lastAction() const { return m_lastAction; }

private:
    struct Pending {
        long long frame;
        InputEvent event;
    };
    void choose(MonkeyView& view, const Situation& situation);
    void schedule(long long inFrames, const InputEvent& event);
    int freeFinger();
    Vec2 pointIn(const Rect& area);
    Vec2 anywhere(const Size& window);
    int uniform(int low, int high);  // inclusive
    bool chance(int percent);

    void tap(int finger, const Vec2& at, long long from);
    void press(int finger, const Vec2& at, long long inFrames);
    void move(int finger, const Vec2& at, long long inFrames);
    void release(int finger, const Vec2& at, long long inFrames);
    void dragPath(int finger, Vec2 from, const Vec2& to, long long start, int frames);
    // A key or a pad button goes down and comes up again; each is pressed again only once up.
    void keyPress(Key key, long long down, long long up);
    void padPress(PadButton button, long long down, long long up);
    bool keyFree(Key key) const;
    bool buttonFree(PadButton button) const;
    // One keyboard or pad action; returns the gap to the next action.
    long long pressKeys(bool keen, bool fighting);
    long long pressPad(bool keen, bool fighting);

    std::mt19937 m_random;
    long long m_actions;
    long long m_done = 0;
    long long m_frame = 0;
    long long m_nextAction = 0;
    std::vector<Pending> m_pending;                    // in the order delivered
    int m_releasesDue[kFingers] = {};                  // a finger is free when none of its releases is due
    int m_keysDue[static_cast<int>(Key::Count)] = {};  // releases due per key ...
    int m_buttonsDue[static_cast<int>(PadButton::Count)] = {};  // ... per pad button
    int m_axesDue[static_cast<int>(PadAxis::Count)] = {};       // returns to rest due per axis
    int m_reserved = -1;                                        // taken by the action being planned
    bool m_awayPending = false;                                 // a return from the background is scheduled
    bool m_inFight = false;                                     // the last action was taken in a fight
    bool m_keen = false;                                        // this fight is meant to be fought out
    bool m_reckless = false;                                    // ... or fought into the bullets
    bool m_idle = false;                                        // this fight is left to itself ...
    long long m_idleUntil = 0;                                  // ... until this frame
    std::string m_lastAction;
    std::vector<MonkeyTarget> m_targets;
};

}  // namespace engine
