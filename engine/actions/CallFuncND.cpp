/*
 * Stores a target, a selector and an opaque pointer until update() makes the call.
 */
#include "actions/CallFuncND.h"

#include "base/RefPtr.h"
#include "core/Node.h"

namespace engine {

CallFuncND* CallFuncND::create(Ref* target, SEL_CallFuncND selector, void* data) {
    auto* action = new CallFuncND();
    // Not retained until update(), so the target has to live that long.
    action->m_selectorTarget = target;
    action->m_selector = selector;
    action->m_data = data;
    action->autorelease();
    return action;
}

void CallFuncND::update(float) {
    // With either one null the action does nothing.
    if (!m_selectorTarget || !m_selector) return;
    const RefPtr<Node> node(getTarget());
    const RefPtr<Ref> keep(m_selectorTarget);
    (m_selectorTarget->*m_selector)(node.get(), m_data);
}

}  // namespace engine
