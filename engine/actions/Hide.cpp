/*
 * Clears the node's visible flag whatever the progress value; without a target nothing happens.
 */
#include "actions/Hide.h"

#include "core/Node.h"

namespace engine {

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

void Hide::update(float) {
    if (Node* target = getTarget()) target->setVisible(false);
}

}  // namespace engine
