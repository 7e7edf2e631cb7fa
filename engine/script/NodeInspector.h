#pragma once
// Writes a node tree as JSON for the script runner's `dump`: one object per node with the keys
// the node writes in Node::inspect, then "children", an array in draw order (always present).
// The top object is the running scene and starts with "frame", the number of steps run so far.
// While the keyboard and pad focus shows, the node it is on carries "focused": true.

#include <cstdint>
#include <string>

namespace engine {

class JsonWriter;
class Node;

class NodeInspector {
public:
    // With no scene the result is {"frame": N, "children": []}.
    static std::string sceneJson(const Node* scene, uint64_t frame);
    // focus: the node that carries "focused", or null.
    static void writeNode(JsonWriter& writer, const Node& node, const Node* focus = nullptr);
};

}  // namespace engine
