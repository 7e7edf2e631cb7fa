#pragma once
// How far the actions below a node have run, by each node's place in the tree, so content torn
// down and built again the same way (a screen laid out again for a new window) can take up its
// animations where they stood: a card that bobs goes on from the same height, an entrance that
// is over stays over. Places are child indices from the root with each node's class; the
// root's children whose z-order is `skipZ` are left out (overlays that are kept, not rebuilt).

#include <map>
#include <string>
#include <vector>

namespace engine {

class Node;

class ActionTimes {
public:
    // The frames each running action below root has been stepped.
    static ActionTimes of(const Node* root, int skipZ);

    // Steps the running actions below root as far as those in the same place had run (an
    // action with no counterpart, e.g. an entrance that had already ended, by fallbackFrames).
    void catchUp(Node* root, long long fallbackFrames) const;

private:
    void collect(const Node* node, const std::string& place);
    void apply(Node* node, const std::string& place, long long fallbackFrames) const;
    static std::string placeOf(const std::string& parentPlace, std::size_t index, const Node* node);

    int m_skipZ = 0;
    std::map<std::string, std::vector<unsigned long long>> m_steps;
};

}  // namespace engine
