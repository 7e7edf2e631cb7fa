/*
 * Turns a scene into JSON by walking its children depth first, each node writing its own keys into
 * the object opened for it. The focused node is found by comparing addresses, so the pointer is
 * only compared, never followed.
 */
#include "script/NodeInspector.h"

#include "core/ControlInput.h"
#include "core/Director.h"
#include "core/Node.h"
#include "script/JsonWriter.h"

namespace engine {

void NodeInspector::writeNode(JsonWriter& writer, const Node& node, const Node* focus) {
    writer.beginObject();
    node.inspect(writer);
    if (&node == focus) {
        writer.key("focused");
        writer.valueBool(true);
    }
    writer.key("children");
    writer.beginArray();
    // Null children are skipped, so the array can be shorter than the node's child list.
    for (const Node* child : node.getChildren()) {
        if (child) writeNode(writer, *child, focus);
    }
    writer.endArray();
    writer.endObject();
}

std::string NodeInspector::sceneJson(const Node* scene, uint64_t frame) {
    JsonWriter writer;
    writer.beginObject();
    writer.key("frame");
    writer.value(static_cast<long long>(frame));
    if (scene) {
        // Looked up once for the whole tree, and only when there is a scene.
        const Node* focus = Director::getInstance()->getControls()->focus().shownFocus();
        scene->inspect(writer);
        writer.key("children");
        writer.beginArray();
        for (const Node* child : scene->getChildren()) {
            if (child) writeNode(writer, *child, focus);
        }
        writer.endArray();
    } else {
        writer.key("children");
        writer.beginArray();
        writer.endArray();
    }
    writer.endObject();
    return writer.text();
}

}  // namespace engine
