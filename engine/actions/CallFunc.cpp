/*
 * Runs a stored selector or function on update(), whatever the progress value; each create() fills
 * in only one of the two.
 */
#include "actions/CallFunc.h"

#include "base/RefPtr.h"

namespace engine {

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector) {
    auto* action = new CallFunc();
    action->m_selectorTarget = target;
    action->m_selector = selector;
    action->autorelease();
    return action;
}

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->m_function = std::move(function);
    action->autorelease();
    return action;
}

void CallFunc::update(float) {
    if (m_selectorTarget && m_selector) {
        const RefPtr<Ref> keep(m_selectorTarget);
        (m_selectorTarget->*m_selector)();
    } else if (m_function) {
        // The copy keeps the callable and its captures alive if the call releases this action.
        const std::function<void()> function = m_function;
        function();
    }
}

}  // namespace engine
