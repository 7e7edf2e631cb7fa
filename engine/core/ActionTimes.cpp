/*
 * Records how many frames the actions in a node tree have been stepped and replays those counts on
 * a tree built the same way. of() walks the first tree through collect() and files the counts in
 * m_steps under each node's place. catchUp() walks the second through apply(), looks up the same
 * places and has the action manager do the stepping. Both walks must number children alike, or the
 * places no longer match.
 */
#include "core/ActionTimes.h"

#include "base/RefPtr.h"
#include "core/Action.h"
#include "core/ActionManager.h"
#include "core/Director.h"
#include "core/Node.h"

namespace engine {

std::string ActionTimes::placeOf(const std::string& parentPlace, std::size_t index, const Node* node) {
    // The first child of the second child reads "/1Node/0Node" when both classes are called Node;
    // another class or position gives another key.
    return parentPlace + "/" + std::to_string(index) + node->className();
}

ActionTimes ActionTimes::of(const Node* root, int skipZ) {
    ActionTimes times;
    times.m_skipZ = skipZ;
    if (!root) return times;
    std::size_t index = 0;
    for (const Node* child : root->getChildren()) {
        if (child->getZOrder() == skipZ) continue;
        // The index counts just the children that are kept, so a skipped one that comes or goes
        // does not shift the places of its siblings.
        times.collect(child, placeOf("", index++, child));
    }
    return times;
}

void ActionTimes::collect(const Node* node, const std::string& place) {
    ActionManager* manager = Director::getInstance()->getActionManager();
    std::vector<unsigned long long>& steps = m_steps[place];
    // Counts are stored in run order, since that order is what pairs them with actions in apply().
    for (const Action* action : manager->actionsOf(node)) steps.push_back(action->stepsTaken());
    std::size_t index = 0;
    for (const Node* child : node->getChildren()) collect(child, placeOf(place, index++, child));
}

void ActionTimes::catchUp(Node* root, long long fallbackFrames) const {
    if (!root) return;
    // Held in a copy, as catching up runs actions that may remove nodes from the tree.
    const std::vector<RefPtr<Node>> children(root->getChildren().begin(), root->getChildren().end());
    std::size_t index = 0;
    for (const RefPtr<Node>& child : children) {
        if (child->getZOrder() == m_skipZ) continue;
        apply(child.get(), placeOf("", index++, child.get()), fallbackFrames);
    }
}

void ActionTimes::apply(Node* node, const std::string& place, long long fallbackFrames) const {
    RefPtr<Node> keep(node);
    Director* director = Director::getInstance();
    ActionManager* manager = director->getActionManager();
    const auto found = m_steps.find(place);
    const std::vector<Action*> actions = manager->actionsOf(node);
    // Stepping one action may remove another; the references keep the later pointers valid, and
    // catchUpAction() returns when it no longer finds one.
    std::vector<RefPtr<Action>> held(actions.begin(), actions.end());
    for (std::size_t i = 0; i < held.size(); ++i) {
        // With counts {12} and two actions, the first is stepped 12 frames and the second
        // fallbackFrames. The steps come on top of those already taken, so the actions should be
        // freshly started.
        const bool matched = found != m_steps.end() && i < found->second.size();
        manager->catchUpAction(held[i].get(), director->getDeltaTime(),
                               matched ? static_cast<long long>(found->second[i]) : fallbackFrames);
    }
    // Read after this node's actions have run, so the walk follows the children as they are now.
    const std::vector<RefPtr<Node>> children(node->getChildren().begin(), node->getChildren().end());
    std::size_t index = 0;
    for (const RefPtr<Node>& child : children)
        apply(child.get(), placeOf(place, index++, child.get()), fallbackFrames);
}

}  // namespace engine
