#pragma once
// Calls a function once, as an instant action. The selector form calls target->*selector;
// the target is not owned by the action but is retained for the duration of the call, so the
// call may remove it.

#include <functional>

#include "actions/ActionInstant.h"
#include "base/Selectors.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(Ref* target, SEL_CallFunc selector);
    static CallFunc* create(std::function<void()> function);
    void update(float t) override;

private:
    Ref* m_selectorTarget = nullptr;
    SEL_CallFunc m_selector = nullptr;
    std::function<void()> m_function;
};

}  // namespace engine
