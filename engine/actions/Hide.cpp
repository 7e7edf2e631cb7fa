/*
 * Makes its target invisible on update(), whatever the progress; without a target it does nothing.
 */
#include "actions/Hide.h"

#include "scene/Node.h"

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
