/*
 * Keeps a tree of nodes and works out positions, colours and draw order from it on demand. Tree
 * edits funnel into insertChild and detachChild, which hold the child list sorted by z-order and
 * give each child one retain and one matching release. The running flag ties the tree to time: it
 * decides whether an edit raises enter and exit calls at once, and whether new actions and steps
 * start paused. Lifecycle walks go over a retained copy of the child list, because the callbacks
 * may edit the tree. World transforms are computed by climbing the parents at each call, while
 * drawing passes them down instead.
 */
#include "core/Node.h"

#include <algorithm>
#include <cmath>

#include "base/Create.h"
#include "base/InspectWriter.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "base/SteadyMath.h"
#include "core/Action.h"
#include "core/ActionManager.h"
#include "core/Director.h"
#include "core/Scheduler.h"

namespace engine {

namespace {
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.f;

Scheduler* scheduler() {
    return Director::getInstance()->getScheduler();
}
ActionManager* actionManager() {
    return Director::getInstance()->getActionManager();
}
}  // namespace

Node::Node() = default;

Node* Node::create() {
    return autoreleaseIfInit(new Node(), &Node::init);
}

Node::~Node() {
    // Pause marks outlive a node that had nothing scheduled; a new node at this address must
    // not inherit them.
    Director* director = Director::getInstance();
    director->getScheduler()->forgetTarget(this);
    director->getActionManager()->forgetTarget(this);
    // A child may outlive this node through someone else's reference, so its parent pointer is
    // cleared before the release. Neither onExit nor cleanup is called on the children here.
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
}

// ---------------------------------------------------------------- tree

void Node::addChild(Node* child) {
    // The child keeps the z-order it already has. The shorter overloads end in the virtual
    // three-argument one, which also handles null.
    addChild(child, child ? child->m_zOrder : 0);
}

void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->m_tag : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    // A node has one parent; adding it again, or to itself, would corrupt the tree.
    if (!child) return;
    // Moving a node to another parent therefore takes a removal first; a refused child keeps its
    // parent, tag and z-order.
    if (child == this || child->m_parent) {
        Log::warn("%s not added to %s: it %s", child->className(), className(),
                  child == this ? "is the parent itself" : "already has a parent");
        return;
    }
    child->retain();
    child->m_tag = tag;
    child->m_parent = this;
    insertChild(child, zOrder);
    // By now the child is retained, linked and in the list, so its callbacks can use the parent.
    // Under a parent that is not running nothing is called yet; the parent's own onEnter will
    // enter the child.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Needs the list to be sorted already, and takes no reference. With siblings at z 0, 0 and 5, a
// new child at z 0 goes to index 2: behind both zeros, before the 5.
void Node::insertChild(Node* child, int zOrder) {
    child->m_zOrder = zOrder;
    // After every sibling with a z-order not greater: equal z-orders keep the order of adding.
    auto it = std::upper_bound(m_children.begin(), m_children.end(), zOrder,
                               [](int z, const Node* n) { return z < n->m_zOrder; });
    m_children.insert(it, child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    detachChild(child, static_cast<std::size_t>(it - m_children.begin()), cleanup);
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    // Keep the child alive through onExit/cleanup even if they drop other references.
    RefPtr<Node> keep(child);
    // Exit and cleanup run while the child is still linked and listed, so its callbacks can still
    // reach the parent.
    if (m_running) child->onExit();
    if (cleanup) child->cleanup();
    // onExit may have changed the list; find the child again.
    if (index >= m_children.size() || m_children[index] != child) {
        auto it = std::find(m_children.begin(), m_children.end(), child);
        // A callback removed the child itself. That nested call already gave back the parent's
        // reference, so going on would release it twice.
        if (it == m_children.end()) return;
        index = static_cast<std::size_t>(it - m_children.begin());
    }
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    child->m_parent = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

// This may drop the last reference, so a caller without one of its own must not touch the node
// afterwards.
void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

// The list is read afresh each round, so a child that a callback adds during the removal is
// removed as well.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!m_children.empty()) detachChild(m_children.back(), m_children.size() - 1, cleanup);
}

// The parent's reference stays with the pointer while it moves, and no enter or exit call is made.
// A null or foreign child is not found and changes nothing.
void Node::reorderChild(Node* child, int zOrder) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    m_children.erase(it);
    insertChild(child, zOrder);
}

// Even setting the z-order a child already has moves it behind its equals in the list, so it is
// drawn after them.
void Node::setZOrder(int zOrder) {
    if (m_parent)
        m_parent->reorderChild(this, zOrder);
    else
        m_zOrder = zOrder;
}

// Looks at direct children only. Asking for kInvalidTag finds the first child that has no tag set.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children)
        if (child->m_tag == tag) return child;
    return nullptr;
}

// ---------------------------------------------------------------- geometry

void Node::setPosition(const Vec2& position) {
    // As in the other geometry setters, the field is written before transformChanged(), so an
    // override sees the new value.
    m_position = position;
    transformChanged();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    m_anchorPoint = anchor;
    transformChanged();
}

// An anchor of (0.5, 0.5) on a 200 by 100 node gives (100, 50).
Vec2 Node::getAnchorPointInPoints() const {
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchorPointForPosition = ignore;
    transformChanged();
}

void Node::setContentSize(const Size& size) {
    m_contentSize = size;
    transformChanged();
}

void Node::setScaleX(float scaleX) {
    m_scaleX = scaleX;
    transformChanged();
}

void Node::setScaleY(float scaleY) {
    m_scaleY = scaleY;
    transformChanged();
}

void Node::setRotation(float degreesClockwise) {
    m_rotation = degreesClockwise;
    transformChanged();
}

void Node::setOrbitAngle(float degrees) {
    m_orbitAngle = degrees;
    transformChanged();
}

bool Node::isShowingBack() const {
    // The same cosine scales the width in nodeToParentTransform, so the two agree: at 60 degrees
    // it is 0.5 and the front shows, at 120 it is -0.5 and the back does.
    return SteadyMath::cos(m_orbitAngle * kDegreesToRadians) < 0.f;
}

AffineTransform Node::nodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    float sx = m_scaleX;
    if (m_orbitAngle != 0.f) sx *= SteadyMath::cos(m_orbitAngle * kDegreesToRadians);
    const float sy = m_scaleY;
    float cosR = 1.f, sinR = 0.f;
    if (m_rotation != 0.f) {
        const float r = m_rotation * kDegreesToRadians;
        cosR = SteadyMath::cos(r);
        sinR = SteadyMath::sin(r);
    }
    // Clockwise rotation in a y-up space: x' = cos*x + sin*y, y' = -sin*x + cos*y.
    AffineTransform t;
    // A quarter turn at scale 1 gives a = 0, b = -1, c = 1, d = 0, so the point (1, 0) goes to (0,
    // -1): from right to down, which is clockwise with y up.
    t.a = cosR * sx;
    t.b = -sinR * sx;
    t.c = sinR * sy;
    t.d = cosR * sy;
    Vec2 origin = m_position;
    // At scale 1 without rotation this puts the bottom-left corner exactly on the position.
    if (m_ignoreAnchorPointForPosition) origin += anchor;
    // The translation is chosen so that the anchor lands on origin. With origin (100, 50), anchor
    // (20, 10) and scale 2, tx is 60 and ty is 30, and the anchor maps to 60 + 40 = 100 and 30 +
    // 20 = 50.
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // The outer transform is on the left of concat and applies last; swapping the two would move
    // the node in the wrong space.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->nodeToParentTransform().concat(t);
    return t;
}

Rect Node::boundingBox() const {
    // Only the content size counts; children reaching outside it do not widen the box.
    return nodeToParentTransform().applyToRect(Rect(0.f, 0.f, m_contentSize.width, m_contentSize.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// ---------------------------------------------------------------- appearance

uint8_t Node::getDisplayedOpacity() const {
    // The climb stops at the first parent that does not cascade. The product is taken as int, so
    // it cannot overflow, and the division rounds down: 128 under a displayed 128 gives 16384 /
    // 255 = 64.
    if (m_parent && m_parent->m_cascadeOpacity)
        return static_cast<uint8_t>(m_opacity * m_parent->getDisplayedOpacity() / 255);
    return m_opacity;
}

Color3B Node::getDisplayedColor() const {
    if (m_parent && m_parent->m_cascadeColor) {
        const Color3B p = m_parent->getDisplayedColor();
        return Color3B(static_cast<uint8_t>(m_color.r * p.r / 255),
                       static_cast<uint8_t>(m_color.g * p.g / 255),
                       static_cast<uint8_t>(m_color.b * p.b / 255));
    }
    return m_color;
}

// ---------------------------------------------------------------- lifecycle

void Node::onEnter() {
    // Set before the children enter, so that a child added by one of their callbacks is entered by
    // addChild; it is not in the copy below. Overrides must call this version, or the flag and the
    // children stay behind.
    m_running = true;
    resumeSchedulerAndActions();
    // Copy: a child's onEnter may add or remove siblings.
    const std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    // Skips a child that an earlier sibling's onEnter removed, and one that has already been
    // entered.
    for (const RefPtr<Node>& child : children)
        if (child->m_parent == this && !child->m_running) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    const std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    for (const RefPtr<Node>& child : children)
        if (child->m_parent == this) child->onEnterTransitionDidFinish();
}

void Node::onExit() {
    const std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    for (const RefPtr<Node>& child : children)
        if (child->m_parent == this && child->m_running) child->onExit();
    pauseSchedulerAndActions();
    // Cleared last, so the children still see a running parent while they exit.
    m_running = false;
}

void Node::windowResized(const Size& window) {
    // Laying out may drop the last other reference to this node.
    RefPtr<Node> keep(this);
    layoutForWindow(window);
    // Copied after the layout, so children it has just built are resized too.
    const std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    for (const RefPtr<Node>& child : children)
        if (child->m_parent == this) child->windowResized(window);
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    const std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    // No parent check here: a child detached during the walk still gets its actions and steps
    // stopped.
    for (const RefPtr<Node>& child : children) child->cleanup();
}

// ---------------------------------------------------------------- actions

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // The last argument is the paused flag; onEnter resumes what was started before the node
    // joined the stage.
    actionManager()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() {
    actionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // An action started on another node is left alone.
    if (action && action->getOriginalTarget() == this) actionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager()->getActionByTag(tag, this);
}

unsigned Node::numberOfRunningActions() const {
    return actionManager()->numberOfRunningActionsInTarget(this);
}

// ---------------------------------------------------------------- scheduling

void Node::scheduleUpdateWithPriority(int priority) {
    // The step calls the virtual update(), so a subclass's override runs. The closure holds a bare
    // pointer and does not keep the node alive.
    scheduler()->scheduleUpdate(this, priority, !m_running, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
}

void Node::schedule(SEL_SCHEDULE selector, float interval) {
    schedule(selector, interval, Scheduler::kRepeatForever, 0.f);
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay) {
    if (!selector) return;
    scheduler()->schedule(selector, this, interval, repeat, delay, !m_running);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) {
    schedule(selector, 0.f, 0, delay);
}

void Node::unschedule(SEL_SCHEDULE selector) {
    scheduler()->unschedule(selector, this);
}

bool Node::isScheduled(SEL_SCHEDULE selector) const {
    return scheduler()->isScheduled(selector, this);
}

void Node::schedule(const std::string& key, float interval, std::function<void(float)> step) {
    scheduler()->schedule(key, this, interval, Scheduler::kRepeatForever, 0.f, !m_running, std::move(step));
}

void Node::unschedule(const std::string& key) {
    scheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(key, this);
}

void Node::unscheduleAllSelectors() {
    scheduler()->unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions() {
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

// Called by each onEnter whoever did the pausing, so a pause set by hand does not outlast entering
// the stage.
void Node::resumeSchedulerAndActions() {
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

// ---------------------------------------------------------------- drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Returning here leaves out the whole subtree, not just this node.
    if (!m_visible) return;
    const AffineTransform world = parentToWorld.concat(nodeToParentTransform());
    std::size_t i = 0;
    // With children at z -2, -1, 0 and 3 the loop stops at index 2, this node draws, and the last
    // two follow on top. Both loops run over the live list, so drawing must not add, remove or
    // reorder children.
    for (; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i) m_children[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < m_children.size(); ++i) m_children[i]->visit(renderer, world);
}

// ---------------------------------------------------------------- inspector

void Node::inspect(InspectWriter& writer) const {
    // The world point is where the anchor lands, not the bottom-left corner.
    const Vec2 world = nodeToWorldTransform().apply(getAnchorPointInPoints());
    writer.field("class", className());
    writer.field("tag", m_tag);
    writer.field("z", m_zOrder);
    writer.field("x", static_cast<double>(m_position.x));
    writer.field("y", static_cast<double>(m_position.y));
    writer.field("worldX", static_cast<double>(world.x));
    writer.field("worldY", static_cast<double>(world.y));
    writer.field("anchorX", static_cast<double>(m_anchorPoint.x));
    writer.field("anchorY", static_cast<double>(m_anchorPoint.y));
    writer.field("width", static_cast<double>(m_contentSize.width));
    writer.field("height", static_cast<double>(m_contentSize.height));
    writer.field("scaleX", static_cast<double>(m_scaleX));
    writer.field("scaleY", static_cast<double>(m_scaleY));
    writer.field("rotation", static_cast<double>(m_rotation));
    // Visibility and opacity are the node's own values; a hidden or faded ancestor does not show
    // in them.
    writer.fieldBool("visible", m_visible);
    writer.field("opacity", static_cast<int>(m_opacity));
}

}  // namespace engine
