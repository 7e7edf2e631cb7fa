#include "core/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "base/RefPtr.h"

namespace engine {

Scheduler::~Scheduler() {
    purge();
}

unsigned Scheduler::framesFor(float seconds) {
    if (!(seconds > 0.f)) return 0;
    return static_cast<unsigned>(std::lround(static_cast<double>(seconds) * kFramesPerSecond));
}

void Scheduler::retainTarget(Ref* target) {
    if (m_targetUses[target]++ == 0) target->retain();
}

void Scheduler::releaseTarget(Ref* target) {
    auto it = m_targetUses.find(target);
    if (it == m_targetUses.end()) return;
    if (--it->second == 0) {
        m_targetUses.erase(it);
        target->release();
    }
}

void Scheduler::insertUpdate(UpdateEntry entry) {
    auto it = std::upper_bound(
        m_updates.begin(), m_updates.end(), entry, [](const UpdateEntry& a, const UpdateEntry& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
        });
    m_updates.insert(it, std::move(entry));
}

void Scheduler::markUpdateRemoved(UpdateEntry& entry) {
    if (entry.removed) return;
    entry.removed = true;
    releaseTarget(entry.target);
}

void Scheduler::markTimerRemoved(TimerEntry& entry) {
    if (entry.removed) return;
    entry.removed = true;
    releaseTarget(entry.target);
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, std::function<void(float)> update) {
    if (!target || !update) return;
    // Keep the target alive while its old entry goes away.
    RefPtr<Ref> keep(target);
    unscheduleUpdate(target);
    if (paused) pauseTarget(target);
    retainTarget(target);
    UpdateEntry entry{target, priority, m_nextOrder++, std::move(update), m_pausedTargets.count(target) > 0,
                      false,  m_inTick};
    if (m_inTick)
        m_pendingUpdates.push_back(std::move(entry));
    else
        insertUpdate(std::move(entry));
}

void Scheduler::unscheduleUpdate(Ref* target) {
    for (auto* list : {&m_updates, &m_pendingUpdates})
        for (UpdateEntry& e : *list)
            if (e.target == target) markUpdateRemoved(e);
    if (!m_inTick) compact();
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay,
                         bool paused) {
    if (!selector || !target) return;
    if (paused) pauseTarget(target);
    const unsigned intervalFrames = std::max(1u, framesFor(interval));
    for (TimerEntry& e : m_timers) {
        if (!e.removed && e.target == target && e.selector == selector) {
            e.intervalFrames = intervalFrames;
            if (!e.fired) e.firstFrames = delay > 0.f ? e.firstFrames : intervalFrames;
            return;
        }
    }
    const unsigned firstFrames = delay > 0.f ? std::max(1u, framesFor(delay)) : intervalFrames;
    const unsigned remaining = repeat == kRepeatForever ? kRepeatForever : repeat + 1;
    retainTarget(target);
    m_timers.push_back(TimerEntry{target, selector, intervalFrames, firstFrames, remaining, 0, false, 0.f,
                                  m_pausedTargets.count(target) > 0, false, m_inTick});
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) {
    for (TimerEntry& e : m_timers)
        if (e.target == target && e.selector == selector) markTimerRemoved(e);
    if (!m_inTick) compact();
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const {
    for (const TimerEntry& e : m_timers)
        if (!e.removed && e.target == target && e.selector == selector) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    if (!target || m_targetUses.count(target) == 0) return;
    RefPtr<Ref> keep(target);
    for (auto* list : {&m_updates, &m_pendingUpdates})
        for (UpdateEntry& e : *list)
            if (e.target == target) markUpdateRemoved(e);
    for (TimerEntry& e : m_timers)
        if (e.target == target) markTimerRemoved(e);
    if (!m_inTick) compact();
}

void Scheduler::unscheduleAll() {
    // Collect first: releasing a target may run destructors that call back in here.
    std::vector<RefPtr<Ref>> keep;
    for (auto* list : {&m_updates, &m_pendingUpdates})
        for (UpdateEntry& e : *list)
            if (!e.removed && e.priority != kPrioritySystem) {
                keep.emplace_back(e.target);
                markUpdateRemoved(e);
            }
    for (TimerEntry& e : m_timers)
        if (!e.removed) {
            keep.emplace_back(e.target);
            markTimerRemoved(e);
        }
    if (!m_inTick) compact();
}

void Scheduler::purge() {
    std::vector<UpdateEntry> updates, pending;
    std::vector<TimerEntry> timers;
    updates.swap(m_updates);
    pending.swap(m_pendingUpdates);
    timers.swap(m_timers);
    std::unordered_map<const Ref*, unsigned> uses;
    uses.swap(m_targetUses);
    m_pausedTargets.clear();
    for (auto& [target, count] : uses) {
        (void)count;
        const_cast<Ref*>(target)->release();
    }
}

void Scheduler::setPausedFlags(const Ref* target, bool paused) {
    for (auto* list : {&m_updates, &m_pendingUpdates})
        for (UpdateEntry& e : *list)
            if (e.target == target) e.paused = paused;
    for (TimerEntry& e : m_timers)
        if (e.target == target) e.paused = paused;
}

void Scheduler::pauseTarget(Ref* target) {
    if (!target || !m_pausedTargets.insert(target).second) return;
    if (m_targetUses.count(target)) setPausedFlags(target, true);
}

void Scheduler::resumeTarget(Ref* target) {
    if (!target || m_pausedTargets.erase(target) == 0) return;
    if (m_targetUses.count(target)) setPausedFlags(target, false);
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    return m_pausedTargets.count(target) > 0;
}

void Scheduler::compact() {
    m_updates.erase(
        std::remove_if(m_updates.begin(), m_updates.end(), [](const UpdateEntry& e) { return e.removed; }),
        m_updates.end());
    std::vector<UpdateEntry> pending;
    pending.swap(m_pendingUpdates);
    for (UpdateEntry& e : pending) {
        if (e.removed) continue;
        e.fresh = false;
        insertUpdate(std::move(e));
    }
    m_timers.erase(
        std::remove_if(m_timers.begin(), m_timers.end(), [](const TimerEntry& e) { return e.removed; }),
        m_timers.end());
    for (TimerEntry& e : m_timers) e.fresh = false;
}

unsigned Scheduler::emptyTicksAhead(const Ref* quietUpdate) const {
    for (const UpdateEntry& e : m_updates)
        if (!e.removed && !e.paused && e.target != quietUpdate) return 0;
    if (!m_pendingUpdates.empty()) return 0;
    unsigned ahead = kNeverDue;
    for (const TimerEntry& e : m_timers) {
        if (e.removed || e.paused) continue;
        const unsigned threshold = e.fired ? e.intervalFrames : e.firstFrames;
        // A tick counts first, then fires once the count reaches the threshold.
        const unsigned empty = threshold > e.counted + 1 ? threshold - e.counted - 1 : 0;
        ahead = std::min(ahead, empty);
    }
    return ahead;
}

void Scheduler::skipEmptyTicks(unsigned ticks, float dt) {
    if (m_inTick) return;
    dt *= m_timeScale;
    for (TimerEntry& e : m_timers) {
        if (e.removed || e.paused) continue;
        e.counted += ticks;
        // Added one tick at a time, as tick() does, so the float sum is the same to the bit.
        for (unsigned i = 0; i < ticks; ++i) e.elapsed += dt;
    }
}

void Scheduler::tick(float dt) {
    if (m_inTick) return;
    m_inTick = true;
    dt *= m_timeScale;

    // Entries are only marked during the tick and no update is inserted into m_updates, so
    // indices stay valid across calls.
    for (std::size_t i = 0; i < m_updates.size(); ++i) {
        if (m_updates[i].removed || m_updates[i].paused) continue;
        RefPtr<Ref> keep(m_updates[i].target);
        m_updates[i].update(dt);
    }

    // Timers scheduled during the tick are appended (possibly reallocating), so go by index
    // and copy what the call needs.
    const std::size_t timerCount = m_timers.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        TimerEntry& e = m_timers[i];
        if (e.removed || e.paused || e.fresh) continue;
        ++e.counted;
        e.elapsed += dt;
        if (e.counted < (e.fired ? e.intervalFrames : e.firstFrames)) continue;
        const float elapsed = e.elapsed;
        e.counted = 0;
        e.elapsed = 0.f;
        e.fired = true;
        Ref* target = e.target;
        const SEL_SCHEDULE selector = e.selector;
        RefPtr<Ref> keep(target);
        if (e.remaining != kRepeatForever && --e.remaining == 0) markTimerRemoved(e);
        (target->*selector)(elapsed);
    }

    compact();
    m_inTick = false;
}

}  // namespace engine
