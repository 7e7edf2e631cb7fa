#pragma once
// An action with a known duration in seconds (0 for instant actions).

#include "core/Action.h"

namespace engine {

class FiniteTimeAction : public Action {
public:
    // Float steps of 1/60 s add up to a hair under or over whole seconds; within this an action
    // counts as having reached its end, and a leftover this small counts as none.
    static constexpr double kEndTolerance = 1e-6;

    float getDuration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds < 0.f ? 0.f : seconds; }
    // Whether the action finishes within the step it starts in without using up time: such
    // actions in a sequence run in the same frame as the action before them.
    virtual bool isInstant() const { return m_duration <= 0.f; }
    // Once done: the part of the finishing step that lay past the end (0 when the step ended
    // it exactly). Sequences and repeats hand it to the action that follows, so actions
    // shorter than a frame do not each take a whole one.
    virtual double getLeftover() const { return 0.0; }

protected:
    FiniteTimeAction() = default;

private:
    float m_duration = 0.f;
};

}  // namespace engine
