#pragma once
// The scene-graph node: a transform, a colour and opacity, children, actions and scheduled
// steps.
//
// Ownership: a parent retains its children; getChildren() is ordered by z-order, then by the
// order of adding (reorderChild counts as a new addition). A node on the running scene's tree is
// "running": onEnter() is called when it joins the stage, onExit() when it leaves, children
// after their parent on enter and before it on exit. Removing with cleanup stops the node's
// actions and scheduled steps, recursively. Actions and steps of a node that is not running are
// paused until it enters the stage.
//
// Geometry: position in the parent's space (design points, y-up); rotation in degrees
// clockwise about the anchor point; the anchor point is a fraction of the content size.
// nodeToParent = translate(position) * rotate * scale * translate(-anchor in points); with
// ignoreAnchorPointForPosition(true) the position is the bottom-left corner instead (rotation and
// scale still pivot on the anchor). boundingBox() is the axis-aligned box of (0, 0, contentSize)
// in the parent's space.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Geometry.h"
#include "base/Ref.h"
#include "base/Selectors.h"

namespace engine {

class Action;
class InspectWriter;
class Renderer;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init() { return true; }
    ~Node() override;

    // --- tree ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int zOrder);
    // The first child with this tag, or null.
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return m_children; }
    unsigned getChildrenCount() const { return static_cast<unsigned>(m_children.size()); }
    Node* getParent() const { return m_parent; }

    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    // On a child this reorders it among its siblings.
    void setZOrder(int zOrder);
    int getZOrder() const { return m_zOrder; }

    // --- geometry ---
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    virtual void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }
    void setScale(float scale) { setScaleX(scale), setScaleY(scale); }
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // getScale() is the horizontal scale; the two are equal unless set apart.
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    virtual void setRotation(float degreesClockwise);
    float getRotation() const { return m_rotation; }

    // Turn about the vertical axis (orbit-camera actions): the node is drawn with its horizontal
    // scale multiplied by cos(angle); past edge-on (cos < 0) it is drawn mirrored and shows its
    // back. 0 means facing the viewer. Not part of getScaleX().
    void setOrbitAngle(float degrees);
    float getOrbitAngle() const { return m_orbitAngle; }
    bool isShowingBack() const;

    Rect boundingBox() const;
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Node space measured from the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

    // --- appearance ---
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    virtual void setOpacity(uint8_t opacity) { m_opacity = opacity; }
    uint8_t getOpacity() const { return m_opacity; }
    virtual void setColor(const Color3B& color) { m_color = color; }
    const Color3B& getColor() const { return m_color; }
    // With cascading on, a node passes its displayed opacity / colour on to its children
    // (multiplied into theirs). Off by default.
    void setCascadeOpacityEnabled(bool enabled) { m_cascadeOpacity = enabled; }
    void setCascadeOpacity(bool enabled) { setCascadeOpacityEnabled(enabled); }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeColorEnabled(bool enabled) { m_cascadeColor = enabled; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    // What the node is drawn with: its own value times the parent's displayed value when the
    // parent cascades.
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    // --- lifecycle ---
    virtual void onEnter();
    // Called after onEnter once a scene transition into this node's scene has finished (at once
    // when there is no transition).
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops actions and scheduled steps of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // --- window ---
    // The logical window changed size: this node lays itself out again (layoutForWindow), then
    // its children do, in order. The director calls it on the running scene at the start of the
    // frame after the change, so everything on the stage follows the window in one place; a
    // node that places itself from the window overrides layoutForWindow to do what it does when
    // it is built, and keeps its state.
    void windowResized(const Size& window);

    // --- actions ---
    // Starts the action on this node and returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned numberOfRunningActions() const;

    // --- scheduling ---
    // Calls update(dt) every frame.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    void schedule(SEL_SCHEDULE selector) { schedule(selector, 0.f); }
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    bool isScheduled(SEL_SCHEDULE selector) const;
    // A keyed step: `step` runs every `interval` seconds (every frame at 0) under `key`, which
    // names one step of this node; it is timed, ordered, paused and removed with this node like
    // a selector step (Scheduler.h), so a piece that is not a node can own a step on the node
    // whose state it changes. Scheduling a key again keeps its place, count and function.
    void schedule(const std::string& key, float interval, std::function<void(float)> step);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Removes the update and every step, keyed or not.
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- drawing ---
    // Skips invisible nodes; draws children with z < 0, then this node, then the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws this node only; `toWorld` maps node space to world design points.
    virtual void draw(Renderer& renderer, const AffineTransform& toWorld) { (void)renderer, (void)toWorld; }

    // --- inspector ---
    virtual const char* className() const { return "Node"; }
    // Writes class, tag, z, x, y, worldX, worldY, anchorX, anchorY, width, height, scaleX,
    // scaleY, rotation, visible, opacity. Subclasses call this first, then add their own keys.
    virtual void inspect(InspectWriter& writer) const;

protected:
    Node();
    // See windowResized(); the default places nothing.
    virtual void layoutForWindow(const Size& window) { (void)window; }
    // Called when the transform inputs change (for nodes caching geometry).
    virtual void transformChanged() {}

private:
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, std::size_t index, bool cleanup);

    Node* m_parent = nullptr;
    std::vector<Node*> m_children;  // retained
    int m_tag = kInvalidTag;
    int m_zOrder = 0;

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1.f;
    float m_scaleY = 1.f;
    float m_rotation = 0.f;
    float m_orbitAngle = 0.f;
    bool m_ignoreAnchorPointForPosition = false;

    bool m_visible = true;
    uint8_t m_opacity = 255;
    Color3B m_color;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;

    bool m_running = false;
};

}  // namespace engine
