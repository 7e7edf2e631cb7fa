/*
 * Plays random input against a running game, one frame per call of act(). Each call first delivers
 * the planned events that are due, then, when the gap after the last action is over, lets choose()
 * pick a weighted action and queue its events in m_pending, sorted by frame. The m_...Due counters
 * link the two halves: planning raises them and delivery of the releasing event lowers them, so a
 * finger, key, button or axis still in use is not planned twice. All choices draw from m_random,
 * so in one build a seed repeats its run as long as the view and the situation answer the same.
 */
#include "script/Monkey.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

// Rounded for the action text only; the events carry the exact position.
std::string pointText(const Vec2& p) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

// What the monkey does next, with its weight out of the sum of the row it is picked from.
enum class Act {
    TapTarget,
    TapAnywhere,
    TapAgain,
    Hold,
    Drag,
    TwoFingers,
    Back,
    Away,
    Resize,
    Keys,
    Pad,
    Wheel,
    Watch
};

// Window shapes in pixels a phone turns to or a desktop window is dragged to, and densities of
// one shape (960x640 at 1x and 2x).
const int kShapes[][2] = {{960, 640},  {1920, 1280}, {2340, 1080}, {800, 600},
                          {1280, 720}, {2400, 1080}, {1024, 768},  {640, 960}};

// Keys and pad controls a fight is steered with (a player fighting it out presses no others).
const Key kSteeringKeys[] = {Key::Left, Key::Right, Key::A, Key::D, Key::Space, Key::B};
const PadButton kSteeringButtons[] = {PadButton::DpadLeft, PadButton::DpadRight, PadButton::A, PadButton::X};

// One row per act. The numbers count against the sum of their own column, which need not be 100:
// in the keen column Drag has 70 of 102. A zero takes the act out of that situation.
struct Weighted {
    Act act;
    int onScreen;  // on a screen between fights
    int inFight;   // while aircraft fly (the view offers aim targets)
    int inFade;    // while a scene change or a fade runs
    int keen;      // in a fight it means to finish
};

// The order of the rows matters for a given seed, because choose() walks them from the top with
// the drawn number.
const Weighted kWeights[] = {
    {Act::TapTarget, 40, 12, 10, 1}, {Act::TapAnywhere, 10, 6, 10, 2}, {Act::TapAgain, 8, 4, 4, 0},
    {Act::Hold, 6, 10, 10, 10},      {Act::Drag, 8, 50, 10, 70},       {Act::TwoFingers, 5, 8, 8, 2},
    {Act::Back, 4, 2, 8, 0},         {Act::Away, 3, 2, 30, 1},         {Act::Resize, 2, 1, 6, 0},
    {Act::Keys, 8, 8, 6, 8},         {Act::Pad, 4, 4, 4, 4},           {Act::Wheel, 2, 1, 2, 0},
    {Act::Watch, 8, 6, 10, 4},
};

}  // namespace

Monkey::Monkey(uint32_t seed, long long actions) : m_random(seed), m_actions(actions) {}

// Both ends are included, and low must not exceed high. Adding, dropping or moving a draw anywhere
// changes all that follows for the same seed.
int Monkey::uniform(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(m_random);
}

// uniform() gives 0 to 99, so chance(3) is true for 0, 1 and 2.
bool Monkey::chance(int percent) {
    return uniform(0, 99) < percent;
}

// An area 100 wide at x = 200 gives x from 215 to 285 with the inset, and from 200 to 300 without
// it.
Vec2 Monkey::pointIn(const Rect& area) {
    // Mostly well inside, sometimes on the very edge, as fingers land.
    const float inset = chance(80) ? 0.15f : 0.f;
    const float fx = std::uniform_real_distribution<float>(inset, 1.f - inset)(m_random);
    const float fy = std::uniform_real_distribution<float>(inset, 1.f - inset)(m_random);
    return Vec2(area.origin.x + area.size.width * fx, area.origin.y + area.size.height * fy);
}

Vec2 Monkey::anywhere(const Size& window) {
    return Vec2(std::uniform_real_distribution<float>(0.f, window.width)(m_random),
                std::uniform_real_distribution<float>(0.f, window.height)(m_random));
}

// Counts from the current frame, and a negative delay counts as 0. act() delivers before it plans,
// so an event planned at frame 100 with delay 0 goes out in the call for frame 101, together with
// one of delay 1 and ahead of it if it was queued first.
void Monkey::schedule(long long inFrames, const InputEvent& event) {
    // Stable by frame: two inputs of one frame keep the order they were planned in.
    Pending item{m_frame + std::max(0ll, inFrames), event};
    // upper_bound finds the first item of a later frame: a new 7 goes behind both sevens of 5, 7,
    // 7, 9. The queue stays sorted, which lets act() look at its front alone.
    auto at = std::upper_bound(m_pending.begin(), m_pending.end(), item,
                               [](const Pending& a, const Pending& b) { return a.frame < b.frame; });
    m_pending.insert(at, item);
}

int Monkey::freeFinger() {
    std::vector<int> free;
    for (int i = 0; i < kFingers; ++i)
        if (m_releasesDue[i] == 0 && i != m_reserved) free.push_back(i);
    if (free.empty()) return -1;
    const int finger = free[static_cast<size_t>(uniform(0, static_cast<int>(free.size()) - 1))];
    // The finger counts as busy only once release() has been called for it. The reservation covers
    // the time until then, so that a second freeFinger() call for a two-finger touch cannot return
    // the same one.
    m_reserved = finger;
    return finger;
}

void Monkey::press(int finger, const Vec2& at, long long inFrames) {
    schedule(inFrames, InputEvent::touch(InputEvent::Kind::Press, kFirstTouchId + finger, at.x, at.y));
}

void Monkey::move(int finger, const Vec2& at, long long inFrames) {
    schedule(inFrames, InputEvent::touch(InputEvent::Kind::Move, kFirstTouchId + finger, at.x, at.y));
}

// The count goes up when the release is planned, not when it is delivered, so the finger is busy
// from here until act() hands out its last release.
void Monkey::release(int finger, const Vec2& at, long long inFrames) {
    ++m_releasesDue[finger];
    schedule(inFrames, InputEvent::touch(InputEvent::Kind::Release, kFirstTouchId + finger, at.x, at.y));
}

void Monkey::tap(int finger, const Vec2& at, long long from) {
    press(finger, at, from);
    // A finger lands and lifts a frame or a few later, now and then sliding a little.
    const long long up = from + uniform(1, 6);
    Vec2 end = at;
    if (chance(15))
        end = Vec2(at.x + static_cast<float>(uniform(-12, 12)), at.y + static_cast<float>(uniform(-12, 12)));
    if (end != at) move(finger, end, up);
    // When the finger slid, the move and the release share a frame; the move is queued first and
    // so arrives first.
    release(finger, end, up);
}

// Plans about one move per three frames, and at least one. With frames = 10 there are 3 steps, at
// frames 3, 6 and 10 after the start, and the last lies exactly on the target. The finger then
// rests there for 0 to 20 frames before it lifts.
void Monkey::dragPath(int finger, Vec2 from, const Vec2& to, long long start, int frames) {
    press(finger, from, start);
    const int steps = std::max(1, frames / 3);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        move(finger, Vec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t),
             start + static_cast<long long>(frames) * i / steps);
    }
    release(finger, to, start + frames + uniform(0, 20));
}

// Plans the pair together, so a key that goes down has its way up in the queue too. Callers ask
// keyFree() first; a second pair on a held key would mix its events with the first.
void Monkey::keyPress(Key key, long long down, long long up) {
    ++m_keysDue[static_cast<int>(key)];
    schedule(down, InputEvent::key(key, true));
    schedule(up, InputEvent::key(key, false));
}

void Monkey::padPress(PadButton button, long long down, long long up) {
    ++m_buttonsDue[static_cast<int>(button)];
    schedule(down, InputEvent::padButton(button, true));
    schedule(up, InputEvent::padButton(button, false));
}

bool Monkey::keyFree(Key key) const {
    return m_keysDue[static_cast<int>(key)] == 0;
}

bool Monkey::buttonFree(PadButton button) const {
    return m_buttonsDue[static_cast<int>(button)] == 0;
}

// Drops what was planned, for a session that will not receive it. The counters have to go with the
// queue: the events that would lower them are gone, and the fingers and keys would stay busy for
// good. The frame number, the count of actions done and the random sequence carry on.
void Monkey::forgetSession() {
    m_pending.clear();
    for (int& due : m_releasesDue) due = 0;
    for (int& due : m_keysDue) due = 0;
    for (int& due : m_buttonsDue) due = 0;
    for (int& due : m_axesDue) due = 0;
    m_awayPending = false;
    m_nextAction = m_frame;
}

void Monkey::act(MonkeyView& view, const Situation& situation, const Deliver& deliver) {
    while (!m_pending.empty() && m_pending.front().frame <= m_frame) {
        // Copied and taken off the queue before deliver() runs, so the loop holds no reference
        // into m_pending while outside code is at work.
        const InputEvent event = m_pending.front().event;
        m_pending.erase(m_pending.begin());
        const int finger = event.touchId - kFirstTouchId;
        if (event.kind == InputEvent::Kind::Release && finger >= 0 && finger < kFingers)
            --m_releasesDue[finger];
        if (event.kind == InputEvent::Kind::Foreground) m_awayPending = false;
        if (event.kind == InputEvent::Kind::Key && !event.down) --m_keysDue[event.code];
        if (event.kind == InputEvent::Kind::PadButton && !event.down) --m_buttonsDue[event.code];
        // An axis is free again only at value 0; the half-way value that pressPad() may plan
        // leaves it busy.
        if (event.kind == InputEvent::Kind::PadAxis && event.value == 0) --m_axesDue[event.code];
        deliver(event);
    }
    if (m_done < m_actions && m_frame >= m_nextAction) {
        choose(view, situation);
        // The action has planned its releases by now, so m_releasesDue keeps its fingers busy
        // without the reservation.
        m_reserved = -1;
        ++m_done;
    }
    ++m_frame;
}

// Sorts the view's targets into things to touch, aims and hazards, settles the mood of the fight,
// picks an act by weight and plans its events. Nothing is delivered here. At the end m_nextAction
// is set from the gap that the act asked for.
void Monkey::choose(MonkeyView& view, const Situation& situation) {
    m_targets.clear();
    view.targets(m_targets);
    // These lists point into m_targets, so that vector must not change until the end of this call.
    std::vector<const MonkeyTarget*> touchable;
    std::vector<const MonkeyTarget*> aims;
    std::vector<const MonkeyTarget*> hazards;
    bool quitOffered = false;
    for (const MonkeyTarget& t : m_targets) {
        // A target without area cannot be hit.
        if (t.area.size.width <= 0.f || t.area.size.height <= 0.f) continue;
        // Noted before the draw below, so the keys and the pad know of the prompt even when its
        // confirm is left out of the lists.
        quitOffered |= t.quits;
        // The exit prompt's confirm ends the session; a careless player still hits it at times.
        if (t.quits && !chance(3)) continue;
        (t.kind == MonkeyTarget::Kind::Aim      ? aims
         : t.kind == MonkeyTarget::Kind::Hazard ? hazards
                                                : touchable)
            .push_back(&t);
    }
    const bool fight = !aims.empty();
    // Half the fights are fought out: hands stay off the pause button and the back key, so
    // battles reach their victory. Decided afresh whenever the fight opens again.
    const bool fighting = view.fighting();
    // One draw settles the mood for the whole fight: 0 to 49 keen, 50 to 64 idle, 65 to 79
    // reckless, and 80 to 99 none of these, which leaves the inFight column. m_inFight holds the
    // answer of the previous action, so the draw happens only when a fight has begun since then.
    if (fighting && !m_inFight) {
        const int mood = uniform(0, 99);
        m_keen = mood < 50;
        m_idle = mood >= 50 && mood < 65;
        m_reckless = mood >= 65 && mood < 80;
        m_idleUntil = m_frame + uniform(1200, 4800);
    }
    m_inFight = fighting;
    // A reckless fight is fought as a keen one, but the finger drags the tank into the bullets:
    // these are the fights it loses.
    const bool reckless = fighting && m_reckless;
    const bool keen = fighting && (m_keen || m_reckless);
    // Or the phone is put down for a while: hands off for up to 80 s of the fight.
    const bool idle = fighting && m_idle && m_frame < m_idleUntil;

    // The keys and the pad reach the exit prompt's confirm too (the focus walked to it): they
    // are kept off it most of the time, as a finger is.
    const bool keysOnPrompt = !quitOffered || chance(10);
    int total = 0;
    // The first case that holds picks the column, so a fade goes before the mood of the fight.
    // When idle, Watch alone has a weight. The function runs twice per row, once for the total and
    // once for the pick, and must answer the same both times; that is why it makes no random draw
    // itself.
    auto weightOf = [&](const Weighted& w) {
        int weight = situation.fading ? w.inFade
                     : idle           ? (w.act == Act::Watch ? 1 : 0)
                     : keen           ? w.keen
                     : fighting       ? w.inFight
                                      : w.onScreen;
        const bool needsTarget = w.act == Act::TapTarget || w.act == Act::TapAgain;
        if (needsTarget && touchable.empty()) weight = 0;
        // One trip to the background at a time: the next has to wait until the planned return has
        // been delivered.
        if (w.act == Act::Away && (situation.background || m_awayPending)) weight = 0;
        if (!keysOnPrompt && (w.act == Act::Keys || w.act == Act::Pad)) weight = 0;
        return weight;
    };
    for (const Weighted& w : kWeights) total += weightOf(w);
    // Walks the rows and subtracts weights until the number falls inside one. In the onScreen
    // column with nothing ruled out the total is 108; a pick of 45 passes TapTarget (40), leaves
    // 5, and lands in TapAnywhere (10).
    int pick = uniform(0, std::max(0, total - 1));
    Act act = Act::Watch;
    for (const Weighted& w : kWeights) {
        const int weight = weightOf(w);
        if (pick < weight) {
            act = w.act;
            break;
        }
        pick -= weight;
    }

    const Size window = situation.window;
    // Needs at least one touchable target. The two tap acts have weight 0 without one, and the
    // other users test the list first.
    auto someTarget = [&]() -> const MonkeyTarget* {
        return touchable[static_cast<size_t>(uniform(0, static_cast<int>(touchable.size()) - 1))];
    };
    // Fingers: none free means this turn only watches.
    int finger = -1;
    const bool needsFinger = act == Act::TapTarget || act == Act::TapAnywhere || act == Act::TapAgain ||
                             act == Act::Hold || act == Act::Drag || act == Act::TwoFingers;
    if (needsFinger) {
        finger = freeFinger();
        // With no finger free the turn is spent watching, and it still counts as one of the
        // actions.
        if (finger < 0) act = Act::Watch;
    }
    const std::string where = " on " + view.screenName();
    // Gaps between actions: mostly quick, as an impatient player's.
    long long gap = uniform(2, 24);
    switch (act) {
        case Act::TapTarget: {
            const MonkeyTarget* target = someTarget();
            const Vec2 at = pointIn(target->area);
            tap(finger, at, 0);
            m_lastAction = "tap " + target->name + " at " + pointText(at);
            break;
        }
        case Act::TapAnywhere: {
            const Vec2 at = anywhere(window);
            tap(finger, at, 0);
            m_lastAction = "tap at " + pointText(at);
            break;
        }
        case Act::TapAgain: {
            const MonkeyTarget* target = someTarget();
            const Vec2 at = pointIn(target->area);
            const int times = uniform(2, 5);
            long long from = 0;
            // One finger taps, lifts and taps again; it stays busy until its last release.
            for (int i = 0; i < times; ++i) {
                tap(finger, at, from);
                // A tap lifts 6 frames after its press at the latest, so adding 6 puts the next
                // press at least 2 frames after the release.
                from += uniform(2, 8) + 6;
            }
            gap = from + uniform(2, 10);
            m_lastAction = std::to_string(times) + " quick taps on " + target->name + " at " + pointText(at);
            break;
        }
        case Act::Hold: {
            // A keen player holds in the open sky and not on a target. In a 960x640 window that
            // area runs from 144 to 816 across and from 128 to 480 in height, and pointIn() mostly
            // stays further inside it.
            const bool onTarget = !keen && !touchable.empty() && chance(70);
            const Vec2 at = onTarget ? pointIn(someTarget()->area)
                            : keen   ? pointIn(Rect(window.width * 0.15f, window.height * 0.2f,
                                                    window.width * 0.7f, window.height * 0.55f))
                                     : anywhere(window);
            const int frames = uniform(30, 200);
            press(finger, at, 0);
            release(finger, at, frames);
            m_lastAction = "hold for " + std::to_string(frames) + " frames at " + pointText(at);
            break;
        }
        case Act::Drag: {
            // Fighting it out, drags start in the open sky, clear of the buttons in the corners.
            Vec2 from = keen ? pointIn(Rect(window.width * 0.15f, window.height * 0.2f, window.width * 0.7f,
                                            window.height * 0.55f))
                        : !touchable.empty() && chance(30) ? pointIn(someTarget()->area)
                                                           : anywhere(window);
            Vec2 to = anywhere(window);
            // With both hazards and aims in view, a reckless drag ends on a hazard in 80% of
            // cases, on an aim in 14% (70% of the remaining 20%) and anywhere in the other 6%.
            if (reckless && !hazards.empty() && chance(80)) {
                to = pointIn(
                    hazards[static_cast<size_t>(uniform(0, static_cast<int>(hazards.size()) - 1))]->area);
            } else if (fight && chance(70)) {
                const MonkeyTarget* aim =
                    aims[static_cast<size_t>(uniform(0, static_cast<int>(aims.size()) - 1))];
                to = pointIn(aim->area);
            }
            const int frames = uniform(6, fighting ? 150 : 60);
            dragPath(finger, from, to, 0, frames);
            // A player fighting it out drags with one finger at a time.
            if (keen) gap = frames + uniform(1, 8);
            m_lastAction = "drag " + pointText(from) + " to " + pointText(to) + " over " +
                           std::to_string(frames) + " frames";
            break;
        }
        case Act::TwoFingers: {
            const int second = freeFinger();
            const Vec2 a = !touchable.empty() && chance(60) ? pointIn(someTarget()->area) : anywhere(window);
            const Vec2 b = !touchable.empty() && chance(60) ? pointIn(someTarget()->area) : anywhere(window);
            const int hold = uniform(2, 40);
            press(finger, a, 0);
            // If no second finger is free, the first one plays its part alone.
            if (second >= 0) {
                press(second, b, uniform(0, 3));
                move(second, anywhere(window), hold / 2 + 1);
                release(second, b, hold + uniform(-1, 10));
            }
            release(finger, a, hold);
            m_lastAction = "two fingers at " + pointText(a) + " and " + pointText(b);
            break;
        }
        case Act::Back:
            schedule(0, InputEvent::of(InputEvent::Kind::Back));
            m_lastAction = "back";
            break;
        case Act::Away: {
            const int away = uniform(1, 90);
            schedule(0, InputEvent::of(InputEvent::Kind::Background));
            schedule(away, InputEvent::of(InputEvent::Kind::Foreground));
            m_awayPending = true;
            // At least as long as the absence, so the next action is chosen only after the return
            // has been delivered.
            gap = away + uniform(0, 10);
            m_lastAction = "to the background for " + std::to_string(away) + " frames";
            break;
        }
        case Act::Resize: {
            const int* shape = kShapes[uniform(0, static_cast<int>(sizeof kShapes / sizeof kShapes[0]) - 1)];
            InputEvent resize = InputEvent::of(InputEvent::Kind::Resize);
            resize.width = shape[0];
            resize.height = shape[1];
            schedule(0, resize);
            m_lastAction =
                "resize the window to " + std::to_string(shape[0]) + "x" + std::to_string(shape[1]);
            break;
        }
        case Act::Keys:
            gap = pressKeys(keen, fighting);
            break;
        case Act::Pad:
            gap = pressPad(keen, fighting);
            break;
        case Act::Wheel: {
            const Vec2 at = !touchable.empty() && chance(60) ? pointIn(someTarget()->area) : anywhere(window);
            // One draw sets the size and the direction for the whole act, so the turns below are
            // alike and the order in which they fall due makes no difference.
            int notches = uniform(1, 3) * (chance(50) ? 1 : -1);
            const int turns = uniform(1, 4);
            for (int i = 0; i < turns; ++i)
                schedule(i * uniform(1, 4), InputEvent::wheel(at.x, at.y, notches));
            m_lastAction =
                std::to_string(turns) + " wheel turns of " + std::to_string(notches) + " at " + pointText(at);
            break;
        }
        case Act::Watch:
            gap = uniform(20, 240);
            m_lastAction = "watch for " + std::to_string(gap) + " frames";
            break;
    }
    m_lastAction += where;
    // Most acts keep the short default gap, which may end before their own events do. A new action
    // can then overlap a finger or key that is still down, as long as it uses another one.
    m_nextAction = m_frame + gap;
}

// Plans one use of the keyboard and returns the gap to the next action. Keen play only holds
// steering keys. Other fights hold a key or press it briefly, half and half. Outside a fight, 25%
// of the draws hold a key, 40% press one and 35% walk the focus and confirm.
long long Monkey::pressKeys(bool keen, bool fighting) {
    // The draw and the m_keysDue index both rely on the Key values running from 0 without gaps,
    // with Count last.
    const int count = static_cast<int>(Key::Count);
    Key key =
        keen ? kSteeringKeys[uniform(0, static_cast<int>(sizeof kSteeringKeys / sizeof kSteeringKeys[0]) - 1)]
             : static_cast<Key>(uniform(0, count - 1));
    if (!keyFree(key)) {
        m_lastAction = "watch for 10 frames (the key is held)";
        return 10;
    }
    const int way = uniform(0, 99);
    if (keen || (fighting && way < 50) || way < 25) {
        // Held: in a fight the tank drives while an arrow stays down.
        const int frames = keen || fighting ? uniform(10, 200) : uniform(20, 120);
        keyPress(key, 0, frames);
        m_lastAction =
            std::string("hold the ") + keyName(key) + " key for " + std::to_string(frames) + " frames";
        // Keen play waits until the key is up again; otherwise the next action may come while it
        // is still held.
        return keen ? frames + uniform(1, 8) : uniform(2, 24);
    }
    if (way < 65 || fighting) {
        keyPress(key, 0, uniform(1, 8));
        m_lastAction = std::string("press the ") + keyName(key) + " key";
        return uniform(2, 24);
    }
    // The focus walked with Tab or an arrow a few times, then pressed with Return or Space.
    const Key walks[] = {Key::Tab, Key::Left, Key::Right, Key::Up, Key::Down};
    const Key walk = walks[uniform(0, 4)];
    const Key press = chance(70) ? Key::Return : Key::Space;
    // Both keys are tested before anything is planned, so a walk is never queued without its final
    // press.
    if (!keyFree(walk) || !keyFree(press)) {
        m_lastAction = "watch for 10 frames (the key is held)";
        return 10;
    }
    const int times = uniform(1, 6);
    long long at = 0;
    for (int i = 0; i < times; ++i) {
        keyPress(walk, at, at + uniform(1, 4));
        // A press lasts at most 4 frames and the step is at least 6, so the key is up before it
        // goes down again. The last step also sets the confirming key apart from the walk.
        at += uniform(6, 14);
    }
    keyPress(press, at, at + uniform(1, 4));
    m_lastAction = std::string("the ") + keyName(walk) + " key " + std::to_string(times) + " times, then " +
                   keyName(press);
    return at + uniform(6, 20);
}

// The pad's counterpart of pressKeys(), with the same kind of return value. An axis is moved in
// 40% of keen turns and 30% of others; the rest press a button.
long long Monkey::pressPad(bool keen, bool fighting) {
    if (chance(keen ? 40 : 30)) {
        // A stick pushed and let go, or the trigger squeezed.
        const PadAxis axis =
            keen ? PadAxis::LeftX : static_cast<PadAxis>(uniform(0, static_cast<int>(PadAxis::Count) - 1));
        if (m_axesDue[static_cast<int>(axis)] > 0) {
            m_lastAction = "watch for 10 frames (the stick is held)";
            return 10;
        }
        // The right trigger takes positive values only, while the other axes are pushed either
        // way.
        const int value = axis == PadAxis::RightTrigger ? uniform(8000, kPadAxisMax)
                                                        : uniform(12000, kPadAxisMax) * (chance(50) ? 1 : -1);
        const int frames = uniform(6, fighting ? 200 : 40);
        // Raised once for the whole push, since only the final return to 0 lowers it.
        ++m_axesDue[static_cast<int>(axis)];
        schedule(0, InputEvent::padAxis(axis, value));
        // Now and then the push eases off half-way: 12000 becomes 4001 and -12000 becomes -3999.
        // The result cannot be 0 for the values drawn above, so it is not taken for the release.
        if (chance(40)) schedule(frames / 2, InputEvent::padAxis(axis, value / 3 + 1));
        schedule(frames, InputEvent::padAxis(axis, 0));
        m_lastAction = std::string("the pad's ") + padAxisName(axis) + " at " + std::to_string(value) +
                       " for " + std::to_string(frames) + " frames";
        return keen ? frames + uniform(1, 8) : uniform(2, 24);
    }
    const PadButton button =
        keen ? kSteeringButtons[uniform(
                   0, static_cast<int>(sizeof kSteeringButtons / sizeof kSteeringButtons[0]) - 1)]
             : static_cast<PadButton>(uniform(0, static_cast<int>(PadButton::Count) - 1));
    if (!buttonFree(button)) {
        m_lastAction = "watch for 10 frames (the pad button is held)";
        return 10;
    }
    // Keen play always holds the button, for 10 to 150 frames; otherwise 30% of presses are that
    // long and the rest last 1 to 8.
    const int frames = keen || chance(30) ? uniform(10, 150) : uniform(1, 8);
    padPress(button, 0, frames);
    m_lastAction = std::string("the pad's ") + padButtonName(button) + " button for " +
                   std::to_string(frames) + " frames";
    return keen ? frames + uniform(1, 8) : uniform(2, 24);
}

}  // namespace engine
