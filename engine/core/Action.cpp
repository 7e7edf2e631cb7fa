/*
 * Sets an action's target and clears it again; m_originalTarget outlasts stop().
 */
#include "core/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    m_originalTarget = target;
    m_target = target;
}

void Action::stop() {
    m_target = nullptr;
}

}  // namespace engine
