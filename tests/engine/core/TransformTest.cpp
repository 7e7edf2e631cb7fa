// Node geometry: node-to-parent transforms, bounding boxes and space conversion.

#include <gtest/gtest.h>

#include "core/Node.h"
#include "engine/CoreTestSupport.h"

namespace engine::testing {
namespace {

using TransformTest = CoreTest;

// Checks node geometry against boxes and points worked out by hand, comparing within a thousandth
// because rotation goes through floating-point sines and cosines. The cases build up from a single
// node's position, anchor, scale and rotation to a nested pair, where world conversion has to
// combine both transforms. The orbit angle and the cascade of opacity and colour follow, each
// checked to change what is displayed while the node's own stored values stay as set.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A mismatch is reported at these lines and not at the caller, so a caller that loops over cases
// needs a trace to name the failing one.
void expectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3f);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3f);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f);
}

// Rotation is in degrees, clockwise. The name appears only in failure messages.
struct BoxCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    bool ignoreAnchor;
    float scaleX, scaleY;
    float rotation;
    Rect expectedBox;
};

// The boxes can be worked out by hand. Scaled by 2 and 0.5 about the centre, the content measures
// 200 x 25, so its corner is (200 - 100, 100 - 12.5) = (100, 87.5). With the anchor ignored, the
// corner sits at the position but scaling still turns about the centre (50, 25), giving 50 - 100 =
// -50 and 25 - 50 = -25.
TEST_F(TransformTest, BoundingBoxFollowsAnchorScaleAndClockwiseRotation) {
    // Content 100 x 50 throughout.
    const BoxCase cases[] = {
        {"plain", {10, 20}, {0, 0}, false, 1, 1, 0, {10, 20, 100, 50}},
        {"centred anchor", {200, 100}, {0.5f, 0.5f}, false, 1, 1, 0, {150, 75, 100, 50}},
        {"anchor top-right", {200, 100}, {1, 1}, false, 1, 1, 0, {100, 50, 100, 50}},
        {"ignore anchor: position is the corner",
         {200, 100},
         {0.5f, 0.5f},
         true,
         1,
         1,
         0,
         {200, 100, 100, 50}},
        {"scaled about the anchor", {200, 100}, {0.5f, 0.5f}, false, 2, 0.5f, 0, {100, 87.5f, 200, 25}},
        {"mirrored", {200, 100}, {0, 0}, false, -1, 1, 0, {100, 100, 100, 50}},
        {"90 clockwise about the corner", {0, 0}, {0, 0}, false, 1, 1, 90, {0, -100, 50, 100}},
        {"90 clockwise about the centre", {200, 100}, {0.5f, 0.5f}, false, 1, 1, 90, {175, 50, 50, 100}},
        {"ignore anchor, scaled about the centre", {0, 0}, {0.5f, 0.5f}, true, 2, 2, 0, {-50, -25, 200, 100}},
    };
    for (const BoxCase& c : cases) {
        // Names the case in a failure, since the cases share the same assertion lines.
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        node->setContentSize(Size(100, 50));
        node->setAnchorPoint(c.anchor);
        node->ignoreAnchorPointForPosition(c.ignoreAnchor);
        node->setPosition(c.position);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);
        expectNear(node->boundingBox(), c.expectedBox);
    }
}

TEST_F(TransformTest, ClockwiseRotationTurnsUpIntoRight) {
    Node* node = Node::create();
    node->setRotation(90);
    // A point straight up from the origin ends up to the right of it (y-up, clockwise).
    expectNear(node->nodeToParentTransform().apply(Vec2(0, 10)), Vec2(10, 0));
    node->setRotation(30);
    // Thirty degrees clockwise takes (0, 10) to (10 sin 30, 10 cos 30), which is (5, 8.66).
    expectNear(node->nodeToParentTransform().apply(Vec2(0, 10)), Vec2(5, 8.660254f));
}

TEST_F(TransformTest, NestedNodesConvertBetweenWorldAndNodeSpace) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    parent->setRotation(90);
    // Holds the parent for the whole test, and through it the child; released at the end.
    parent->retain();
    Node* child = Node::create();
    child->setContentSize(Size(10, 10));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 0);
    parent->addChild(child);

    // Child anchor at (10, 0) in the parent, doubled and turned clockwise: (100, 100) + (0, -20).
    expectNear(child->convertToWorldSpaceAR(Vec2()), Vec2(100, 80));
    // (5, 5) is the centre of the 10 x 10 child and so its anchor, which is why the corner-based
    // conversion gives the same point as the anchor-based one above.
    expectNear(child->convertToWorldSpace(Vec2(5, 5)), Vec2(100, 80));
    const Vec2 world(123.f, 45.f);
    // The point is arbitrary: going into node space and back must return it, whatever the scale
    // and rotation of the chain.
    expectNear(child->convertToWorldSpace(child->convertToNodeSpace(world)), world);
    expectNear(child->convertToNodeSpaceAR(Vec2(100, 80)), Vec2());
    parent->release();
}

TEST_F(TransformTest, OrbitAngleNarrowsAndMirrorsWithoutChangingTheScale) {
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setScale(2);
    // The cosine of 60 degrees is 0.5, so the width is 100 * 2 * 0.5 = 100 while the height is 50
    // * 2 = 100. Centred on the origin, the box starts at (-50, -50).
    node->setOrbitAngle(60);
    expectNear(node->boundingBox(), Rect(-50, -50, 100, 100));
    EXPECT_FALSE(node->isShowingBack());
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);

    node->setOrbitAngle(180);
    EXPECT_TRUE(node->isShowingBack());
    const AffineTransform t = node->nodeToParentTransform();
    EXPECT_LT(t.a, 0);  // drawn mirrored
    // A full turn shows the front again, so the side depends on the direction faced and not on the
    // size of the angle.
    node->setOrbitAngle(360);
    EXPECT_FALSE(node->isShowingBack());
}

TEST_F(TransformTest, DisplayedOpacityAndColourCascadeOnlyWhereEnabled) {
    Node* parent = Node::create();
    parent->retain();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 128));
    child->setOpacity(128);
    // Cascading is off until the parent enables it, so the parent's values do not reach the child
    // yet.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::white());

    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // The two opacities multiply as fractions of 255: 128 * 128 / 255 is about 64. The child's
    // white multiplied by the parent's colour leaves the parent's colour.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    EXPECT_EQ(child->getOpacity(), 128);  // own value unchanged
    parent->release();
}

}  // namespace
}  // namespace engine::testing
