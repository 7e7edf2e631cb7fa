#pragma once
// An action with a known duration in seconds (0 for instant actions).

#include "actions/Action.h"

namespace engine {

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds < 0.f ? 0.f : seconds; }
    // Whether the action finishes within the step it starts in without using up time: such
    // actions in a sequence run in the same frame as the action before them.
    virtual bool isInstant() const { return m_duration <= 0.f; }

protected:
    FiniteTimeAction() = default;

private:
    float m_duration = 0.f;
};

}  // namespace engine
