#pragma once
// Calls target->*selector(node, data) as an instant action; `data` is passed through untouched
// and not owned. The selector target and the node are retained for the duration of the call.

#include "actions/ActionInstant.h"
#include "base/Selectors.h"

namespace engine {

class CallFuncND : public ActionInstant {
public:
    static CallFuncND* create(Ref* target, SEL_CallFuncND selector, void* data);
    void update(float t) override;

private:
    Ref* m_selectorTarget = nullptr;
    SEL_CallFuncND m_selector = nullptr;
    void* m_data = nullptr;
};

}  // namespace engine
