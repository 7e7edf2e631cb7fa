/*
 * Holds either a selector with its target or a std::function, depending on the create() used, and
 * calls it from update().
 */
#include "actions/CallFuncN.h"

#include "base/RefPtr.h"
#include "core/Node.h"

namespace engine {

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN selector) {
    auto* action = new CallFuncN();
    // Not retained here, so the target has to be alive when update() runs.
    action->m_selectorTarget = target;
    action->m_selector = selector;
    action->autorelease();
    return action;
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* action = new CallFuncN();
    action->m_function = std::move(function);
    action->autorelease();
    return action;
}

void CallFuncN::update(float) {
    const RefPtr<Node> node(getTarget());
    if (m_selectorTarget && m_selector) {
        const RefPtr<Ref> keep(m_selectorTarget);
        (m_selectorTarget->*m_selector)(node.get());
    } else if (m_function) {
        // The local copy keeps the callable alive even if the call destroys this action.
        const std::function<void(Node*)> function = m_function;
        function(node.get());
    }
}

}  // namespace engine
