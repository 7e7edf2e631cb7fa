/*
 * Sets the node's visible flag whatever the progress value; without a target nothing happens.
 */
#include "actions/Show.h"

#include "core/Node.h"

namespace engine {

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::update(float) {
    if (Node* target = getTarget()) target->setVisible(true);
}

}  // namespace engine
