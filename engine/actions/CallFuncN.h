#pragma once
// Calls a function with the action's node, as an instant action. The selector target and the
// node are retained for the duration of the call.

#include <functional>

#include "actions/ActionInstant.h"
#include "base/Selectors.h"

namespace engine {

class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(Ref* target, SEL_CallFuncN selector);
    static CallFuncN* create(std::function<void(Node*)> function);
    void update(float t) override;

private:
    Ref* m_selectorTarget = nullptr;
    SEL_CallFuncN m_selector = nullptr;
    std::function<void(Node*)> m_function;
};

}  // namespace engine
