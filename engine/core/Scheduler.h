#pragma once
// Runs per-frame updates and interval steps on the fixed 60 Hz frame clock.
//
// Time is counted in whole frames: an interval of I seconds fires each time round(I * 60) more
// frames have been stepped (1.0 s every 60 frames, 0.8 s on frames 48, 96, ...; an interval
// under half a frame fires every frame). A delay counts the same way. The step's dt argument is
// the time since it last fired (or since it was scheduled).
//
// Order within tick(): per-frame updates first, lower priority first and in scheduling order
// among equals; then interval steps in the order they were first scheduled. A keyed step (a
// function filed under a name, rather than a member selector) is an interval step like any
// other: it runs after every per-frame update, in one order with the selector steps, by when it
// was first scheduled across targets.
// Changes from inside tick(): anything scheduled starts counting on the next tick; anything
// unscheduled (or paused) takes effect at once and is not called again in the current tick.
// Rescheduling an existing (target, selector) pair only changes its interval: it keeps its place
// and its count goes on, so scheduling a running step again with the same interval changes nothing.
// The same holds for an existing (target, key) pair, which also keeps its first function.
//
// Ownership: the scheduler retains each target for as long as it has anything scheduled, and
// again for the duration of each call, so a step may unschedule or remove its own target.

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Ref.h"
#include "base/Selectors.h"

namespace engine {

class Scheduler : public Ref {
public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr unsigned kRepeatForever = ~0u;
    // Priority of the engine's own per-frame work (the action manager): before any game update.
    static constexpr int kPrioritySystem = -0x7fffffff;

    Scheduler() = default;
    ~Scheduler() override;

    // Seconds to whole frames: round(seconds * 60), never negative.
    static unsigned framesFor(float seconds);

    // Per-frame update of a target; one per target (a second call changes the priority).
    void scheduleUpdate(Ref* target, int priority, bool paused, std::function<void(float)> update);
    void unscheduleUpdate(Ref* target);

    // Fires every `interval` seconds; after the first firing `repeat` more times (kRepeatForever:
    // until unscheduled). `delay` > 0 sets the wait before the first firing instead of `interval`.
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay,
                  bool paused);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused) {
        schedule(selector, target, interval, kRepeatForever, 0.f, paused);
    }
    void unschedule(SEL_SCHEDULE selector, Ref* target);
    bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;
    // A keyed step: `step` filed under `key` on the target, timed as a selector step is. A key
    // names one step per target; an empty key or step schedules nothing.
    void schedule(const std::string& key, Ref* target, float interval, unsigned repeat, float delay,
                  bool paused, std::function<void(float)> step);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;
    // Removes the target's update and all its interval steps.
    void unscheduleAllForTarget(Ref* target);
    // Removes everything except system-priority updates.
    void unscheduleAll();
    // Removes everything, including system-priority updates.
    void purge();

    // A paused target keeps its schedules but is not called and its counts do not advance.
    // Pausing also covers what the target schedules later, until resumed; scheduling with
    // paused = true pauses the target.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;
    // Drops the pause mark of a target being destroyed (it has nothing scheduled by then).
    void forgetTarget(const Ref* target) { m_pausedTargets.erase(target); }

    // Runs one frame. dt is the fixed step (1/60 s).
    void tick(float dt);
    // How many of the coming ticks would call nothing: 0 when a per-frame update other than
    // `quietUpdate`'s runs (or a timer fires on the next tick), kNeverDue when nothing is
    // scheduled to run at all. The caller vouches that quietUpdate's update does nothing.
    static constexpr unsigned kNeverDue = ~0u;
    unsigned emptyTicksAhead(const Ref* quietUpdate) const;
    // Counts `ticks` ticks that call nothing (at most emptyTicksAhead()) exactly as tick(dt)
    // would: every timer's frame count and elapsed time move on as if each tick had run.
    void skipEmptyTicks(unsigned ticks, float dt);

    // Scale applied to dt (1.0 normally). Frame counting is unaffected.
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

private:
    struct UpdateEntry {
        Ref* target;
        int priority;
        unsigned long order;
        std::function<void(float)> update;
        bool paused;
        bool removed;
        bool fresh;  // scheduled during the current tick
    };
    struct TimerEntry {
        Ref* target;
        SEL_SCHEDULE selector;  // null for a keyed step
        unsigned intervalFrames;
        unsigned firstFrames;  // wait before the first firing
        unsigned remaining;    // firings left (kRepeatForever: unlimited)
        unsigned counted;      // frames counted since the last firing
        bool fired;            // has fired at least once
        float elapsed;         // seconds since the last firing
        bool paused;
        bool removed;
        bool fresh;
        std::string key;                  // a keyed step's name, else empty
        std::function<void(float)> step;  // a keyed step's function, else empty
    };
    // What one target has scheduled, so scheduling, pausing and unscheduling a target cost
    // what it has, not what everyone has.
    struct TargetRecord {
        unsigned uses = 0;  // live entries; the target is retained while there is one
        UpdateEntry* update = nullptr;
        std::vector<TimerEntry*> timers;
    };

    TargetRecord* record(const Ref* target);
    void retainTarget(Ref* target);
    void releaseTarget(Ref* target);
    void markUpdateRemoved(UpdateEntry* entry);
    void markTimerRemoved(TimerEntry* entry);
    // Frees removed entries and files updates scheduled during a tick; run after each tick.
    void compact();
    void insertUpdate(UpdateEntry* entry);
    void setPausedFlags(const Ref* target, bool paused);
    // The live timer of the target that `matches`, or null.
    template <typename Match>
    TimerEntry* findTimer(const Ref* target, Match matches) const;
    void addTimer(TimerEntry* entry);

    // Entries are owned here and freed by compact() or purge(); removed ones stay in the lists,
    // skipped, until the next compact().
    std::vector<UpdateEntry*> m_updates;         // sorted by (priority, order)
    std::vector<UpdateEntry*> m_pendingUpdates;  // scheduled during a tick
    std::vector<TimerEntry*> m_timers;           // in scheduling order
    std::unordered_set<const Ref*> m_pausedTargets;
    std::unordered_map<const Ref*, TargetRecord> m_records;
    unsigned long m_nextOrder = 0;
    bool m_inTick = false;
    bool m_hasRemoved = false;
    bool m_hasFreshTimers = false;  // a timer was scheduled during the current tick
    float m_timeScale = 1.f;
};

}  // namespace engine
