/*
 * Builds a small scene and checks the JSON that NodeInspector makes of it by searching the text,
 * without parsing it. NamedNode gives each node a text of its own, so its place in the output can
 * be found and compared with the draw order. The other checks are that each node carries the full
 * set of keys, that a NaN position stays valid JSON, and that a missing scene still gives a
 * document.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "base/InspectWriter.h"
#include "base/RefPtr.h"
#include "core/Node.h"
#include "core/Scene.h"
#include "script/NodeInspector.h"

using namespace engine;

namespace {

class NamedNode : public Node {
public:
    // The node is handed to the autorelease pool, so the caller does not own it; adding it to a
    // parent is what keeps it.
    static NamedNode* create(const std::string& text) {
        NamedNode* node = new NamedNode();
        node->init();
        node->m_text = text;
        node->autorelease();
        return node;
    }
    const char* className() const override { return "NamedNode"; }
    // The base class writes the common keys first, and the subclass adds its own to the same
    // object.
    void inspect(InspectWriter& writer) const override {
        Node::inspect(writer);
        writer.field("text", m_text);
    }

private:
    std::string m_text;
};

// Positions of each needle in order; -1 where missing.
std::vector<long> positions(const std::string& haystack, const std::vector<std::string>& needles) {
    std::vector<long> out;
    for (const std::string& n : needles) {
        size_t at = haystack.find(n);
        out.push_back(at == std::string::npos ? -1 : static_cast<long>(at));
    }
    return out;
}

TEST(NodeInspectorTest, SceneFirstWithFrameThenChildrenInDrawOrder) {
    RefPtr<Scene> scene(Scene::create());
    Node* front = NamedNode::create("front");
    Node* back = NamedNode::create("back \"quoted\"\n");
    Node* middle = NamedNode::create("middle");
    // Added as front, back, middle, but with z 5, -1 and 0, so draw order (back, middle, front)
    // differs from the order of adding.
    scene->addChild(front, 5, 1);
    scene->addChild(back, -1, 2);
    scene->addChild(middle, 0, 3);
    middle->addChild(NamedNode::create("金币"));
    front->setPosition(std::numeric_limits<float>::quiet_NaN(), 2.5f);

    const std::string json = NodeInspector::sceneJson(scene.get(), 1234);
    // rfind from position 0 that returns 0 means that the text starts with this.
    EXPECT_EQ(json.rfind("{\n  \"frame\": 1234,\n  \"class\": \"Scene\",\n  \"tag\": -1,\n", 0), 0u) << json;
    const std::vector<long> order =
        positions(json, {"\"back \\\"quoted\\\"\\n\"", "\"middle\"", "\"金币\"", "\"front\""});
    for (size_t i = 0; i < order.size(); ++i) ASSERT_GE(order[i], 0) << i << json;
    EXPECT_LT(order[0], order[1]);
    EXPECT_LT(order[1], order[2]) << "a grandchild sits inside its parent's children";
    EXPECT_LT(order[2], order[3]);
    EXPECT_NE(json.find("\"x\": null,\n"), std::string::npos) << "NaN is not valid JSON" << json;

    // Every node, leaves too, carries every key and a children array.
    const std::vector<std::string> keys = {"class",  "tag",      "z",       "x",       "y",       "worldX",
                                           "worldY", "anchorX",  "anchorY", "width",   "height",  "scaleX",
                                           "scaleY", "rotation", "visible", "opacity", "children"};
    for (const std::string& key : keys) {
        size_t count = 0;
        // The quote before the key keeps "x" from matching inside other names, and the colon after
        // it keeps values out of the count.
        for (size_t at = json.find("\"" + key + "\": "); at != std::string::npos;
             at = json.find("\"" + key + "\": ", at + 1))
            ++count;
        // Five nodes: the scene, its three children and the one grandchild.
        EXPECT_EQ(count, 5u) << key;
    }
    // The scene lets go of its tree first; draining the pool then drops the references that create
    // left there.
    scene.reset();
    AutoreleasePool::instance().drain();
}

TEST(NodeInspectorTest, NoSceneGivesAnEmptyTree) {
    EXPECT_EQ(NodeInspector::sceneJson(nullptr, 0), "{\n  \"frame\": 0,\n  \"children\": []\n}\n");
}

}  // namespace
