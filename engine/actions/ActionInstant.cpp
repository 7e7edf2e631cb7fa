/*
 * Calls update(1) once per start; startWithTarget clears the flag, so a restarted action fires
 * again.
 */
#include "actions/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float) {
    if (m_done) return;
    m_done = true;
    update(1.f);
}

}  // namespace engine
