// The node tree: child order, tags, stage entry and exit, cleanup, drawing order, inspector keys.

#include <gtest/gtest.h>

#include <map>

#include "actions/Actions.h"
#include "base/InspectWriter.h"
#include "core/Scene.h"
#include "core/Scheduler.h"
#include "engine/CoreTestSupport.h"

namespace engine::testing {
namespace {

using NodeTreeTest = CoreTest;

// Lists the children in stored order. The cast is unchecked, so every child of the parent must be
// a LoggingNode.
std::vector<std::string> names(const Node* parent) {
    std::vector<std::string> out;
    for (Node* child : parent->getChildren()) out.push_back(static_cast<LoggingNode*>(child)->name);
    return out;
}

// Children stay sorted by z, and equal z keeps the order of adding: b (-1), d (0), then a and c
// (both 1). A lookup with an unknown tag gives null.
TEST_F(NodeTreeTest, ChildrenAreOrderedByZThenByAdding) {
    Node* parent = Node::create();
    parent->addChild(LoggingNode::create(&log, "a"), 1);
    parent->addChild(LoggingNode::create(&log, "b"), -1);
    parent->addChild(LoggingNode::create(&log, "c"), 1);
    parent->addChild(LoggingNode::create(&log, "d"), 0, 7);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "d", "a", "c"}));
    EXPECT_EQ(static_cast<LoggingNode*>(parent->getChildByTag(7))->name, "d");
    EXPECT_EQ(parent->getChildByTag(99), nullptr);

    // Reordering counts as a new addition among equals.
    parent->reorderChild(parent->getChildren()[2], 1);
    // Index 2 was a. Its z is unchanged, yet it moves behind c.
    EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "d", "c", "a"}));
    // Setting z on the child itself must re-sort the parent's list too: d goes from 0 to 5 and so
    // to the end.
    parent->getChildByTag(7)->setZOrder(5);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "c", "a", "d"}));
}

// A refused addChild() changes nothing: the child stays with its first parent, and neither count
// moves. A node has to be removed from its old parent before it can join another.
TEST_F(NodeTreeTest, AddingANodeThatHasAParentOrItselfIsRefused) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    b->addChild(child);
    a->addChild(a);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(a->getChildrenCount(), 1u);
}

// Entry runs from parent to child and exit from child to parent, so a child is on stage only while
// its parent is. Both happen inside the addChild() or remove call, without waiting for a frame.
TEST_F(NodeTreeTest, EnterAndExitReachTheWholeSubtreeInOrder) {
    Scene* scene = Scene::create();
    LoggingNode* parent = LoggingNode::create(&log, "parent");
    parent->addChild(LoggingNode::create(&log, "child"));
    scene->addChild(parent);
    director()->runWithScene(scene);
    EXPECT_TRUE(parent->isRunning());
    scene->addChild(LoggingNode::create(&log, "late"));  // added while on stage: enters at once
    parent->removeFromParent();
    EXPECT_FALSE(parent->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"enter parent", "enter child", "enter late", "exit child",
                                             "exit parent"}));
}

class Counter : public Node {
public:
    static Counter* create() {
        auto* n = new Counter();
        n->autorelease();
        return n;
    }
    void tick(float) { ++ticks; }
    int ticks = 0;
};

// Removal with cleanup drops the actions and timers of the whole subtree, here those of a
// grandchild of the scene. Without cleanup they stay registered but paused, and resume where they
// stopped when the subtree is added again.
TEST_F(NodeTreeTest, RemovingWithCleanupStopsActionsAndStepsOfTheSubtree) {
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    for (bool cleanup : {true, false}) {
        SCOPED_TRACE(cleanup ? "with cleanup" : "without cleanup");
        Counter* parent = Counter::create();
        Counter* child = Counter::create();
        parent->addChild(child);
        scene->addChild(parent);
        child->schedule(schedule_selector(Counter::tick));
        child->runAction(MoveBy::create(1.f, Vec2(60, 0)));
        runFrames(1);
        EXPECT_EQ(child->ticks, 1);

        // The frame just run has drained the autorelease pool, so the scene is the parent's last
        // owner. Without this reference, removal could free both nodes before the checks read the
        // child.
        parent->retain();
        parent->removeFromParentAndCleanup(cleanup);
        EXPECT_EQ(child->numberOfRunningActions(), cleanup ? 0u : 1u);
        EXPECT_EQ(child->isScheduled(schedule_selector(Counter::tick)), !cleanup);
        runFrames(3);
        EXPECT_EQ(child->ticks, 1);  // off stage: paused either way
        if (!cleanup) {
            scene->addChild(parent);  // back on stage: it carries on
            runFrames(1);
            EXPECT_EQ(child->ticks, 2);
            // The action moves 60 points in 60 frames, one per frame. One frame before the removal
            // and one after the return make 2; the three frames off stage add nothing.
            EXPECT_FLOAT_EQ(child->getPositionX(), 2.f);
            // This form cleans up as well, so no timer or action keeps the child once the parent
            // is released.
            parent->removeFromParent();
        }
        parent->release();
    }
}

// A node draws its negative-z children, then itself, then the rest. The hidden node would come
// between root and front at z 0, but its own flag skips its child too, although that child is
// visible. Drawing works without a scene, so the log has no enter entries.
TEST_F(NodeTreeTest, VisitDrawsNegativeZChildrenFirstAndSkipsInvisibleSubtrees) {
    LoggingNode* root = LoggingNode::create(&log, "root");
    root->addChild(LoggingNode::create(&log, "front"), 1);
    root->addChild(LoggingNode::create(&log, "back"), -1);
    LoggingNode* hidden = LoggingNode::create(&log, "hidden");
    hidden->addChild(LoggingNode::create(&log, "under hidden"));
    hidden->setVisible(false);
    root->addChild(hidden, 0);
    RecordingRenderer renderer;
    root->visit(renderer, AffineTransform::identity());
    EXPECT_EQ(log, (std::vector<std::string>{"draw back", "draw root", "draw front"}));
}

// Gathers what inspect() writes. Integers, doubles and booleans share one map, so a single
// comparison can cover every numeric key. A key written twice keeps its last value.
class MapWriter : public InspectWriter {
public:
    void field(const char* key, const std::string& value) override { strings[key] = value; }
    void field(const char* key, double value) override { numbers[key] = value; }
    void field(const char* key, int value) override { numbers[key] = value; }
    void fieldBool(const char* key, bool value) override { numbers[key] = value ? 1 : 0; }
    std::map<std::string, std::string> strings;
    std::map<std::string, double> numbers;
};

// The world position is that of the anchor: 100 + 10 = 110 and 200 + 10 = 210. Size and anchor
// must not shift it; the lower-left corner would be at 90, 190 instead.
TEST_F(NodeTreeTest, InspectWritesTheNodeKeysWithTheAnchorInWindowCoordinates) {
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->retain();
    Node* node = Node::create();
    node->setContentSize(Size(40, 20));
    node->setAnchorPoint(Vec2(0.5f, 1.f));
    node->setPosition(10, 10);
    node->setTag(3);
    node->setOpacity(200);
    parent->addChild(node, 4);
    MapWriter w;
    node->inspect(w);
    EXPECT_EQ(w.strings["class"], "Node");
    const std::map<std::string, double> expected = {
        {"tag", 3},      {"z", 4},         {"x", 10},       {"y", 10},      {"worldX", 110},
        {"worldY", 210}, {"anchorX", 0.5}, {"anchorY", 1},  {"width", 40},  {"height", 20},
        {"scaleX", 1},   {"scaleY", 1},    {"rotation", 0}, {"visible", 1}, {"opacity", 200},
    };
    // Compares the whole map, so a missing key fails and so does an extra one. A new numeric key
    // in inspect() has to be added to the list above.
    EXPECT_EQ(w.numbers, expected);
    parent->release();
}

}  // namespace
}  // namespace engine::testing
