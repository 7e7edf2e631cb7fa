/*
 * Fires callbacks by counting frames. Each scheduled entry sits in a flat list that tick() walks,
 * and a live one is also linked from its target's record in m_records, which lookups, pausing and
 * unscheduling go through. Unscheduling unlinks and marks the entry, but its memory stays until
 * compact() runs, normally at the end of a tick, so the loops in tick() can go on over it. Updates
 * scheduled while m_inTick is set wait in m_pendingUpdates, whereas timers join m_timers at once
 * with a fresh mark. emptyTicksAhead() and skipEmptyTicks() are a pair that replaces runs of idle
 * ticks.
 */
#include "core/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "base/RefPtr.h"

namespace engine {

Scheduler::~Scheduler() {
    purge();
}

// Anything not above zero, NaN included, gives 0. The product is rounded, not cut: 0.8 s gives 48
// although the float is not exact, and 0.004 s gives 0 (0.24 rounded), which the schedule()
// overloads raise to 1.
unsigned Scheduler::framesFor(float seconds) {
    if (!(seconds > 0.f)) return 0;
    return static_cast<unsigned>(std::lround(static_cast<double>(seconds) * kFramesPerSecond));
}

Scheduler::TargetRecord* Scheduler::record(const Ref* target) {
    auto it = m_records.find(target);
    return it == m_records.end() ? nullptr : &it->second;
}

// One retain covers all of a target's entries: the first use creates the record and retains, later
// ones only count.
void Scheduler::retainTarget(Ref* target) {
    if (m_records[target].uses++ == 0) target->retain();
}

void Scheduler::releaseTarget(Ref* target) {
    auto it = m_records.find(target);
    if (it == m_records.end()) return;
    // The record is erased before the release, because the release may run the target's
    // destructor, which can call back in here and should not meet a record of a dying object.
    if (--it->second.uses == 0) {
        m_records.erase(it);
        target->release();
    }
}

void Scheduler::insertUpdate(UpdateEntry* entry) {
    auto it = std::upper_bound(
        m_updates.begin(), m_updates.end(), entry, [](const UpdateEntry* a, const UpdateEntry* b) {
            return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
        });
    m_updates.insert(it, entry);
}

// A second call returns early, so an entry gives up its use of the target once. The record is
// unlinked before releaseTarget(), which may erase that record.
void Scheduler::markUpdateRemoved(UpdateEntry* entry) {
    if (entry->removed) return;
    entry->removed = true;
    m_hasRemoved = true;
    if (TargetRecord* r = record(entry->target); r && r->update == entry) r->update = nullptr;
    releaseTarget(entry->target);
}

void Scheduler::markTimerRemoved(TimerEntry* entry) {
    if (entry->removed) return;
    entry->removed = true;
    m_hasRemoved = true;
    if (TargetRecord* r = record(entry->target)) {
        auto it = std::find(r->timers.begin(), r->timers.end(), entry);
        if (it != r->timers.end()) r->timers.erase(it);
    }
    releaseTarget(entry->target);
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, std::function<void(float)> update) {
    if (!target || !update) return;
    // Keep the target alive while its old entry goes away.
    RefPtr<Ref> keep(target);
    unscheduleUpdate(target);
    // Must come before the entry is built: its paused flag is read from m_pausedTargets, which
    // also covers a target paused earlier.
    if (paused) pauseTarget(target);
    retainTarget(target);
    auto* entry =
        new UpdateEntry{target, priority, m_nextOrder++, std::move(update), m_pausedTargets.count(target) > 0,
                        false,  m_inTick};
    m_records[target].update = entry;
    if (m_inTick)
        m_pendingUpdates.push_back(entry);
    else
        insertUpdate(entry);
}

void Scheduler::unscheduleUpdate(Ref* target) {
    TargetRecord* r = record(target);
    if (r && r->update) markUpdateRemoved(r->update);
}

// Searches the target's own timers only; removed ones are no longer in the record. An unknown or
// null target has no record and gives null, so unschedule() and isScheduled() need no target check
// of their own.
template <typename Match>
Scheduler::TimerEntry* Scheduler::findTimer(const Ref* target, Match matches) const {
    auto it = m_records.find(target);
    if (it == m_records.end()) return nullptr;
    for (TimerEntry* e : it->second.timers)
        if (matches(*e)) return e;
    return nullptr;
}

void Scheduler::addTimer(TimerEntry* entry) {
    retainTarget(entry->target);
    m_timers.push_back(entry);
    m_records[entry->target].timers.push_back(entry);
    if (m_inTick) m_hasFreshTimers = true;
}

namespace {
// Rescheduling keeps the step's place and count; only the interval (and an unfired delay) moves.
template <typename Entry>
void reschedule(Entry& e, unsigned intervalFrames, float delay) {
    // The count is left alone: for a step that has fired and counted 20 frames since, a new
    // interval of 30 fires 10 ticks from now, and one of 10 fires on the next tick.
    e.intervalFrames = intervalFrames;
    if (!e.fired) e.firstFrames = delay > 0.f ? e.firstFrames : intervalFrames;
}
}  // namespace

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay,
                         bool paused) {
    if (!selector || !target) return;
    if (paused) pauseTarget(target);
    const unsigned intervalFrames = std::max(1u, framesFor(interval));
    if (TimerEntry* e =
            findTimer(target, [selector](const TimerEntry& t) { return t.selector == selector; })) {
        reschedule(*e, intervalFrames, delay);
        return;
    }
    const unsigned firstFrames = delay > 0.f ? std::max(1u, framesFor(delay)) : intervalFrames;
    // remaining counts all firings, the first included: repeat 2 gives 3, repeat 0 gives 1.
    // kRepeatForever is the largest unsigned value, so adding 1 to it would wrap to 0.
    const unsigned remaining = repeat == kRepeatForever ? kRepeatForever : repeat + 1;
    addTimer(new TimerEntry{target,
                            selector,
                            intervalFrames,
                            firstFrames,
                            remaining,
                            0,
                            false,
                            0.f,
                            m_pausedTargets.count(target) > 0,
                            false,
                            m_inTick,
                            {},
                            {}});
}

void Scheduler::schedule(const std::string& key, Ref* target, float interval, unsigned repeat, float delay,
                         bool paused, std::function<void(float)> step) {
    if (key.empty() || !target || !step) return;
    if (paused) pauseTarget(target);
    const unsigned intervalFrames = std::max(1u, framesFor(interval));
    if (TimerEntry* e =
            findTimer(target, [&key](const TimerEntry& t) { return !t.selector && t.key == key; })) {
        reschedule(*e, intervalFrames, delay);
        return;
    }
    const unsigned firstFrames = delay > 0.f ? std::max(1u, framesFor(delay)) : intervalFrames;
    const unsigned remaining = repeat == kRepeatForever ? kRepeatForever : repeat + 1;
    addTimer(new TimerEntry{target, nullptr, intervalFrames, firstFrames, remaining, 0, false, 0.f,
                            m_pausedTargets.count(target) > 0, false, m_inTick, key, std::move(step)});
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) {
    if (!selector) return;
    if (TimerEntry* e = findTimer(target, [selector](const TimerEntry& t) { return t.selector == selector; }))
        markTimerRemoved(e);
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    // Selector steps have an empty key, so without the selector test an empty key passed here
    // would remove one of them.
    if (TimerEntry* e =
            findTimer(target, [&key](const TimerEntry& t) { return !t.selector && t.key == key; }))
        markTimerRemoved(e);
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return findTimer(target, [&key](const TimerEntry& t) { return !t.selector && t.key == key; }) != nullptr;
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const {
    return selector &&
           findTimer(target, [selector](const TimerEntry& t) { return t.selector == selector; }) != nullptr;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    TargetRecord* r = record(target);
    if (!target || !r) return;
    RefPtr<Ref> keep(target);
    // Marking edits the record (and the last one erases it): take what it holds first.
    UpdateEntry* update = r->update;
    const std::vector<TimerEntry*> timers = r->timers;
    if (update) markUpdateRemoved(update);
    for (TimerEntry* e : timers) markTimerRemoved(e);
}

void Scheduler::unscheduleAll() {
    // Collect first: releasing a target may run destructors that call back in here.
    std::vector<RefPtr<Ref>> keep;
    for (auto* list : {&m_updates, &m_pendingUpdates})
        for (UpdateEntry* e : *list)
            if (!e->removed && e->priority != kPrioritySystem) {
                keep.emplace_back(e->target);
                markUpdateRemoved(e);
            }
    for (TimerEntry* e : m_timers)
        if (!e->removed) {
            keep.emplace_back(e->target);
            markTimerRemoved(e);
        }
    if (!m_inTick) compact();
}

// Moves everything out of the members first, so a target destructor run by the releases below
// calls into an empty scheduler. Pause marks go too.
void Scheduler::purge() {
    std::vector<UpdateEntry*> updates, pending;
    std::vector<TimerEntry*> timers;
    updates.swap(m_updates);
    pending.swap(m_pendingUpdates);
    timers.swap(m_timers);
    std::unordered_map<const Ref*, TargetRecord> records;
    records.swap(m_records);
    m_pausedTargets.clear();
    m_hasRemoved = false;
    m_hasFreshTimers = false;
    for (UpdateEntry* e : updates) delete e;
    for (UpdateEntry* e : pending) delete e;
    for (TimerEntry* e : timers) delete e;
    for (auto& [target, r] : records) {
        (void)r;
        const_cast<Ref*>(target)->release();
    }
}

void Scheduler::setPausedFlags(const Ref* target, bool paused) {
    TargetRecord* r = record(target);
    if (!r) return;
    if (r->update) r->update->paused = paused;
    for (TimerEntry* e : r->timers) e->paused = paused;
}

// Pauses do not nest: a second one finds the mark already set and does nothing, and one
// resumeTarget() undoes them both.
void Scheduler::pauseTarget(Ref* target) {
    if (!target || !m_pausedTargets.insert(target).second) return;
    setPausedFlags(target, true);
}

void Scheduler::resumeTarget(Ref* target) {
    if (!target || m_pausedTargets.erase(target) == 0) return;
    setPausedFlags(target, false);
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    return m_pausedTargets.count(target) > 0;
}

void Scheduler::compact() {
    if (m_hasRemoved) {
        // remove_if applies the test once to each element, so freeing inside it frees each marked
        // entry once; erase() then drops the leftover pointers without following them.
        m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(),
                                       [](UpdateEntry* e) {
                                           if (!e->removed) return false;
                                           delete e;
                                           return true;
                                       }),
                        m_updates.end());
        m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                      [](TimerEntry* e) {
                                          if (!e->removed) return false;
                                          delete e;
                                          return true;
                                      }),
                       m_timers.end());
    }
    std::vector<UpdateEntry*> pending;
    pending.swap(m_pendingUpdates);
    for (UpdateEntry* e : pending) {
        if (e->removed) {
            delete e;
            continue;
        }
        e->fresh = false;
        insertUpdate(e);
    }
    if (m_hasFreshTimers)
        for (TimerEntry* e : m_timers) e->fresh = false;
    m_hasRemoved = false;
    m_hasFreshTimers = false;
}

unsigned Scheduler::emptyTicksAhead(const Ref* quietUpdate) const {
    for (const UpdateEntry* e : m_updates)
        if (!e->removed && !e->paused && e->target != quietUpdate) return 0;
    if (!m_pendingUpdates.empty()) return 0;
    unsigned ahead = kNeverDue;
    for (const TimerEntry* e : m_timers) {
        if (e->removed || e->paused) continue;
        // With a threshold of 48 and 10 frames counted, 37 ticks pass without a call and the 38th
        // fires; at 47 counted the result is 0, and the comparison keeps the unsigned subtraction
        // from wrapping. The smallest number over the running timers wins.
        const unsigned threshold = e->fired ? e->intervalFrames : e->firstFrames;
        // A tick counts first, then fires once the count reaches the threshold.
        const unsigned empty = threshold > e->counted + 1 ? threshold - e->counted - 1 : 0;
        ahead = std::min(ahead, empty);
    }
    return ahead;
}

void Scheduler::skipEmptyTicks(unsigned ticks, float dt) {
    if (m_inTick) return;
    dt *= m_timeScale;
    for (TimerEntry* e : m_timers) {
        if (e->removed || e->paused) continue;
        // No firing is tested for, so ticks beyond emptyTicksAhead() would push a count past its
        // threshold and the step would fire late, on the next tick().
        e->counted += ticks;
        // Added one tick at a time, as tick() does, so the float sum is the same to the bit.
        for (unsigned i = 0; i < ticks; ++i) e->elapsed += dt;
    }
}

void Scheduler::tick(float dt) {
    if (m_inTick) return;
    m_inTick = true;
    // Scales only the time handed out. At a scale of 2 a 60-frame step still fires after 60 frames
    // but receives about 2 seconds.
    dt *= m_timeScale;

    // No entry is freed and no update is inserted into m_updates during the tick, so indices
    // and entries stay valid across calls.
    for (std::size_t i = 0; i < m_updates.size(); ++i) {
        UpdateEntry* e = m_updates[i];
        if (e->removed || e->paused) continue;
        RefPtr<Ref> keep(e->target);
        e->update(dt);
    }

    // Timers scheduled during the tick are appended past timerCount.
    const std::size_t timerCount = m_timers.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        TimerEntry* e = m_timers[i];
        // The fresh mark is needed besides timerCount: a timer scheduled by an update above is
        // already in the list when timerCount is read, and must wait for the next tick.
        if (e->removed || e->paused || e->fresh) continue;
        ++e->counted;
        e->elapsed += dt;
        // With a delay of 30 frames and an interval of 48 the step fires on ticks 30, 78 and 126.
        if (e->counted < (e->fired ? e->intervalFrames : e->firstFrames)) continue;
        const float elapsed = e->elapsed;
        e->counted = 0;
        e->elapsed = 0.f;
        e->fired = true;
        Ref* target = e->target;
        const SEL_SCHEDULE selector = e->selector;
        // Taken before the mark below, which may give up the scheduler's own retain on the target.
        RefPtr<Ref> keep(target);
        // The last firing is unscheduled before its call. Inside it isScheduled() is already
        // false, and scheduling the same step again files a new entry instead of adjusting the
        // finished one.
        if (e->remaining != kRepeatForever && --e->remaining == 0) markTimerRemoved(e);
        // A removed entry lives until compact(), so its function outlasts the call.
        if (selector)
            (target->*selector)(elapsed);
        else
            e->step(elapsed);
    }

    compact();
    m_inTick = false;
}

}  // namespace engine
