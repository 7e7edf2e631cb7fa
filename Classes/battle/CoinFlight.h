#pragma once
// A coin's whole trip as one action: an optional burst along a curve, an optional rest, the
// flight to the gold icon, then the arrival call and the coin's removal. Frame for frame it puts
// the coin where a Sequence of BezierTo, DelayTime, MoveTo and two CallFuncs would (each leg
// starts where the coin is when the previous one ends, hands on the time it ran past its end,
// and lands exactly on its end value), at the cost of one action instead of six.

#include <functional>

#include "actions/BezierTo.h"
#include "actions/FiniteTimeAction.h"
#include "base/Geometry.h"

class CoinFlight : public engine::FiniteTimeAction {
public:
    // No burst when burstSeconds <= 0, no rest when restSeconds <= 0. `arrive` runs when the
    // coin reaches `goal`, just before the coin is removed with cleanup.
    static CoinFlight* create(float burstSeconds, const engine::BezierConfig& burst, float restSeconds,
                              float flightSeconds, const engine::Vec2& goal, std::function<void()> arrive);

    void startWithTarget(engine::Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }
    bool isInstant() const override { return false; }

private:
    enum class LegKind { Burst, Rest, Flight };
    struct Leg {
        LegKind kind = LegKind::Rest;
        float duration = 0.f;
    };
    CoinFlight() = default;
    void place(const Leg& leg, float t);

    Leg m_legs[3];
    int m_legCount = 0;
    int m_leg = 0;
    bool m_legStarted = false;
    double m_elapsed = 0.0;  // of the current leg
    engine::Vec2 m_legStart;
    engine::BezierConfig m_burst;
    engine::Vec2 m_goal;
    std::function<void()> m_arrive;
    bool m_done = false;
};
