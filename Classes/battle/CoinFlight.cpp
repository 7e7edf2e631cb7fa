/*
 * Plays a coin's trip as up to three timed legs kept in one small array and walked by an index.
 * create fills the legs in the order they run, startWithTarget rewinds to the first one, and step
 * feeds each frame's time to the current leg and lets place turn that leg's progress into a
 * position. When the last leg has landed, step reports the arrival once and takes the coin off its
 * parent.
 */
#include "battle/CoinFlight.h"

#include <algorithm>
#include <utility>

#include "base/RefPtr.h"
#include "core/Node.h"

CoinFlight* CoinFlight::create(float burstSeconds, const engine::BezierConfig& burst, float restSeconds,
                               float flightSeconds, const engine::Vec2& goal, std::function<void()> arrive) {
    auto* flight = new CoinFlight();
    // Legs are packed without gaps: with no burst, the rest or the flight takes slot 0. The flight
    // is added in every case, so there are one to three legs and the array of three can't
    // overflow.
    if (burstSeconds > 0) flight->m_legs[flight->m_legCount++] = Leg{LegKind::Burst, burstSeconds};
    if (restSeconds > 0) flight->m_legs[flight->m_legCount++] = Leg{LegKind::Rest, restSeconds};
    // A negative flight time becomes 0, which step treats as an instant leg: the coin jumps to the
    // goal and still arrives.
    flight->m_legs[flight->m_legCount++] = Leg{LegKind::Flight, std::max(0.f, flightSeconds)};
    flight->m_burst = burst;
    flight->m_goal = goal;
    flight->m_arrive = std::move(arrive);
    float total = 0.f;
    for (int i = 0; i < flight->m_legCount; ++i) total += flight->m_legs[i].duration;
    flight->setDuration(total);
    flight->autorelease();
    return flight;
}

void CoinFlight::startWithTarget(engine::Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_leg = 0;
    m_legStarted = false;
    m_done = false;
}

void CoinFlight::place(const Leg& leg, float t) {
    engine::Node* coin = getTarget();
    if (!coin) return;
    switch (leg.kind) {
        case LegKind::Burst:
            // At the end of a leg the exact end value is used, so rounding in the curve can't
            // leave the coin slightly off where the next leg starts.
            coin->setPosition(t >= 1.f ? m_burst.endPosition
                                       : engine::BezierTo::pointAt(m_legStart, m_burst.controlPoint_1,
                                                                   m_burst.controlPoint_2,
                                                                   m_burst.endPosition, t));
            break;
        case LegKind::Flight:
            coin->setPosition(t >= 1.f ? m_goal : m_legStart + (m_goal - m_legStart) * t);
            break;
        case LegKind::Rest:
            break;
    }
}

void CoinFlight::step(float dt) {
    if (m_done) return;
    // The same bookkeeping as a sequence of interval actions: the time of this step not yet
    // used, handed from a leg that ends to the next.
    double remaining = dt;
    bool timeGiven = false;
    while (m_leg < m_legCount) {
        const Leg& leg = m_legs[m_leg];
        if (!m_legStarted) {
            m_legStarted = true;
            m_elapsed = 0.0;
            // The start is read when the leg begins, not in create, because it depends on where
            // the previous leg left the coin.
            if (engine::Node* coin = getTarget()) m_legStart = coin->getPosition();
        }
        const double duration = leg.duration;
        if (duration <= 0.0) {  // an instant leg lands on its end value without using time
            place(leg, 1.f);
        } else {
            // The first timed leg of a step takes the time even if it is zero; a later one that
            // gets practically nothing waits for the next step, already started.
            if (timeGiven && remaining <= kEndTolerance) return;
            const float given = static_cast<float>(remaining);
            m_elapsed += given;
            timeGiven = true;
            if (m_elapsed < duration - kEndTolerance) {
                place(leg, static_cast<float>(m_elapsed / duration));
                return;
            }
            // Example: with a burst of 0.2 s and a rest of 0.1 s, a first step of 0.25 s lands the
            // burst and gives the rest 0.05 s. The end tolerance can make the difference slightly
            // negative, hence the floor at 0.
            remaining = std::max(0.0, m_elapsed - duration);
            place(leg, 1.f);
        }
        ++m_leg;
        m_legStarted = false;
    }
    // Marked done and the coin fetched before the callback runs, so nothing the callback does can
    // make the arrival run again.
    m_done = true;
    engine::Node* coin = getTarget();
    // The coin is retained by the action manager for this step; the call may reach anything.
    if (m_arrive) m_arrive();
    if (coin) coin->removeFromParentAndCleanup(true);
}
