/*
 * Decides which control holds the keyboard or pad focus, moves and presses it, and draws the ring
 * around it. Candidates are worked out afresh from the node tree on each query, so a control that
 * was hidden, scrolled away or covered by a modal drops out without having to report it.
 * shownFocus() picks the node to show without storing it; move() and pressBegan() go through
 * takeFocus() to store that choice before acting. A press lives in m_pressed from pressBegan() to
 * pressEnded(), and a change of focus or hide() cancels it. place() and restore() carry the focus
 * across a layout that rebuilds the controls.
 */
#include "core/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "core/ControlAction.h"
#include "core/ControlInput.h"
#include "core/Director.h"
#include "core/Focusable.h"
#include "core/Scene.h"
#include "core/ScrollList.h"
#include "core/TouchDelegate.h"
#include "core/TouchDispatcher.h"
#include "render/Renderer.h"

namespace engine {

namespace {

// Strict compares: rectangles that only share an edge, such as 0..10 and 10..20, do not overlap.
bool overlaps(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

bool isDirection(ControlAction action) {
    return action == ControlAction::Left || action == ControlAction::Right || action == ControlAction::Up ||
           action == ControlAction::Down;
}

// How far `to` lies from `from` in a direction: the gap along it, plus twice the sideways
// offset when the two do not share a row or column, plus a penalty that puts everything in
// the same row or column first; negative when it is not that way at all.
float distanceTowards(const Rect& from, const Rect& to, ControlAction direction) {
    const bool horizontal = direction == ControlAction::Left || direction == ControlAction::Right;
    float along = 0.f;
    switch (direction) {
        case ControlAction::Right:
            along = to.midX() - from.midX();
            break;
        case ControlAction::Left:
            along = from.midX() - to.midX();
            break;
        case ControlAction::Up:
            along = to.midY() - from.midY();
            break;
        default:
            along = from.midY() - to.midY();
            break;
    }
    // Measured between middles. The half-point margin keeps nodes that are level with each other,
    // give or take rounding, from counting as above or below.
    if (along <= 0.5f) return -1.f;
    float sideways = 0.f;
    if (horizontal) {
        if (to.maxY() < from.minY()) sideways = from.minY() - to.maxY();
        if (to.minY() > from.maxY()) sideways = to.minY() - from.maxY();
    } else {
        if (to.maxX() < from.minX()) sideways = from.minX() - to.maxX();
        if (to.minX() > from.maxX()) sideways = to.minX() - from.maxX();
    }
    constexpr float kOutOfLine = 100000.f;
    // Going right, a node in the same row 300 away scores 300; one only 150 away but 20 above the
    // row scores 150 + 100000 + 40 = 100190, so the row wins.
    return along + (sideways > 0.f ? kOutOfLine + 2.f * sideways : 0.f);
}

// A step is a quarter of the view but at least kWheelStep. The offset points against the
// direction, since the content has to move left to reveal what lies to the right.
Vec2 stepFor(ControlAction direction, const ScrollList& table) {
    const Size view = table.getViewSize();
    const float dx = std::max(ScrollList::kWheelStep, view.width * 0.25f);
    const float dy = std::max(ScrollList::kWheelStep, view.height * 0.25f);
    switch (direction) {
        case ControlAction::Right:
            return Vec2(-dx, 0);
        case ControlAction::Left:
            return Vec2(dx, 0);
        case ControlAction::Up:
            return Vec2(0, -dy);
        default:
            return Vec2(0, dy);
    }
}

// Starts at the parent, so a list is not its own holder; with nested lists the innermost one is
// returned.
ScrollList* listHolding(Node* node) {
    for (Node* n = node ? node->getParent() : nullptr; n; n = n->getParent()) {
        if (ScrollList* table = dynamic_cast<ScrollList*>(n)) return table;
    }
    return nullptr;
}

// A hidden node cuts off its whole subtree. Parents are listed before their children, an order the
// stable sorts in candidates() keep for equal positions.
void walk(Node* node, std::vector<Node*>& out) {
    if (!node->isVisible()) return;
    out.push_back(node);
    for (Node* child : node->getChildren()) walk(child, out);
}

}  // namespace

Focusable* FocusNavigator::focusableOf(Node* node) {
    return dynamic_cast<Focusable*>(node);
}

// The content size is only the default area; a Focusable can adjust it in its own coordinates
// before the transform to world space.
Rect FocusNavigator::worldBounds(const Node* node) {
    const Size size = node->getContentSize();
    Rect area(0, 0, size.width, size.height);
    if (const Focusable* focusable = dynamic_cast<const Focusable*>(node)) focusable->localFocusArea(area);
    return node->nodeToWorldTransform().applyToRect(area);
}

Node* FocusNavigator::scope() const {
    Director* director = Director::getInstance();
    TouchDispatcher* touches = director->getTouchDispatcher();
    // A scene change is under way: nothing takes input until it is over.
    if (!touches->isDispatchEvents()) return nullptr;
    // A modal narrows the scope only if it is a running node; otherwise the whole running scene
    // stays in reach.
    if (Node* modal = dynamic_cast<Node*>(touches->topModal())) {
        if (modal->isRunning()) return modal;
    }
    return director->getRunningScene();
}

bool FocusNavigator::isCandidate(Node* node) const {
    Focusable* focusable = focusableOf(node);
    if (!focusable || !node->isRunning() || !focusable->acceptsFocus()) return false;
    Node* root = scope();
    if (!root) return false;
    bool inScope = false;
    // Climbs from the node to the scope root, and a single hidden ancestor rules the node out.
    // Reaching the top without meeting the root means it lies outside the scope, for example
    // behind a modal.
    for (const Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
        if (n == root) {
            inScope = true;
            break;
        }
    }
    if (!inScope || node->getDisplayedOpacity() == 0) return false;
    const Rect bounds = worldBounds(node);
    // The window the scene is laid out for: a new shape counts from the frame that lays it out.
    const Scene* running = Director::getInstance()->getRunningScene();
    const Size window = running ? running->getContentSize() : Director::getInstance()->getWinSize();
    if (bounds.size.width <= 0 || bounds.size.height <= 0) return false;
    if (!overlaps(bounds, Rect(0, 0, window.width, window.height))) return false;
    // The node must overlap the view of every list around it, not only the nearest. An entry that
    // is partly scrolled out still counts.
    for (Node* n = node->getParent(); n; n = n->getParent()) {
        if (ScrollList* table = dynamic_cast<ScrollList*>(n)) {
            if (!overlaps(bounds, table->viewWorldRect())) return false;
        }
    }
    return true;
}

std::vector<FocusNavigator::Candidate> FocusNavigator::candidates() const {
    std::vector<Candidate> out;
    Node* root = scope();
    if (!root) return out;
    std::vector<Node*> nodes;
    walk(root, nodes);
    for (Node* node : nodes) {
        if (focusableOf(node) && isCandidate(node)) out.push_back({node, worldBounds(node)});
    }
    // Reading order: rows from the top, each from the left. A row holds the nodes whose middles
    // lie within half the first one's height of it.
    std::stable_sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) {
        return a.bounds.midY() > b.bounds.midY();
    });
    std::size_t rowStart = 0;
    while (rowStart < out.size()) {
        // Each row is measured from its first node, not the previous one, so a slanting line of
        // nodes cannot drift into one long row. With a first middle of 300 and height 40 the limit
        // is 20: a node at 285 joins, one at 275 starts the next row. The reference is not to be
        // used after the sort below, which may put another node in that slot.
        const Rect& first = out[rowStart].bounds;
        std::size_t rowEnd = rowStart + 1;
        while (rowEnd < out.size() && first.midY() - out[rowEnd].bounds.midY() <= first.size.height * 0.5f)
            ++rowEnd;
        std::stable_sort(
            out.begin() + static_cast<std::ptrdiff_t>(rowStart),
            out.begin() + static_cast<std::ptrdiff_t>(rowEnd),
            [](const Candidate& a, const Candidate& b) { return a.bounds.midX() < b.bounds.midX(); });
        rowStart = rowEnd;
    }
    return out;
}

void FocusNavigator::setFocused(Node* node) {
    if (node == m_focused.get()) return;
    // A press belongs to the control it began on, so moving the focus away cancels it. Setting the
    // same node again returns above and leaves the press alone.
    if (m_pressed && m_pressed.get() != node) {
        if (Focusable* pressed = focusableOf(m_pressed.get())) pressed->focusPressCancelled();
        m_pressed.reset();
    }
    m_focused = RefPtr<Node>(node);
}

// Gives the stored focus while it is still a candidate, else the first candidate that asks for it,
// else the first in reading order. Null while the ring is hidden or directions are held.
Node* FocusNavigator::shownFocus() const {
    if (!m_shown || Director::getInstance()->getControls()->directionsHeld()) return nullptr;
    if (m_focused && isCandidate(m_focused.get())) return m_focused.get();
    const std::vector<Candidate> all = candidates();
    for (const Candidate& c : all) {
        if (focusableOf(c.node)->takesFocusFirst()) return c.node;
    }
    return all.empty() ? nullptr : all.front().node;
}

Node* FocusNavigator::takeFocus() {
    Node* node = shownFocus();
    // With nothing to focus this stores null, which also cancels a press in progress.
    setFocused(node);
    if (node) {
        if (ScrollList* table = listHolding(node)) table->scrollToShow(worldBounds(node));
    }
    return node;
}

FocusNavigator::Place FocusNavigator::place() const {
    Place place;
    if (!m_focused || !isCandidate(m_focused.get())) return place;
    const std::vector<Candidate> all = candidates();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].node != m_focused.get()) continue;
        place.held = true;
        place.index = i;
        place.count = all.size();
        place.className = m_focused->className();
        break;
    }
    return place;
}

void FocusNavigator::restore(const Place& place) {
    // A focus that survived the layout is left where it is.
    if (!place.held || (m_focused && isCandidate(m_focused.get()))) return;
    const std::vector<Candidate> all = candidates();
    // An equal count is taken as the same set of controls, and it also keeps place.index in range,
    // since place() took it from a list of that size.
    if (all.size() != place.count) return;
    Node* node = all[place.index].node;
    if (place.className == node->className()) setFocused(node);
}

// m_focused is kept, so the ring can return to the same control when it is next shown.
void FocusNavigator::hide() {
    m_shown = false;
    if (m_pressed) {
        if (Focusable* pressed = focusableOf(m_pressed.get())) pressed->focusPressCancelled();
        m_pressed.reset();
    }
}

Node* FocusNavigator::nearest(const std::vector<Candidate>& all, const Rect& from,
                              ControlAction direction) const {
    Node* best = nullptr;
    float bestDistance = 0.f;
    for (const Candidate& c : all) {
        if (c.node == m_focused.get()) continue;
        const float d = distanceTowards(from, c.bounds, direction);
        // Negative means not that way at all. On a tie the earlier candidate in reading order
        // stays.
        if (d >= 0.f && (!best || d < bestDistance)) {
            best = c.node;
            bestDistance = d;
        }
    }
    return best;
}

bool FocusNavigator::move(ControlAction action) {
    // The ring was on screen: the key acts from where it stood.
    const bool hadFocus = shownFocus() != nullptr;
    m_shown = true;
    Node* current = takeFocus();
    if (!current) return false;
    // The first key only shows where the focus is.
    if (!hadFocus) return true;
    if (isDirection(action)) {
        if (Focusable* focusable = focusableOf(current)) {
            // The focused control is asked first; if it uses the direction itself, the focus stays
            // put.
            if (focusable->focusDirection(action)) return true;
        }
    }
    if (action == ControlAction::Next) {
        const std::vector<Candidate> all = candidates();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].node == current) {
                // Wraps round: with three candidates, index 2 leads to 0. A lone candidate keeps
                // the focus.
                setFocused(all[(i + 1) % all.size()].node);
                takeFocus();
                return true;
            }
        }
        return true;
    }
    // Actions other than Next and the directions are left to the caller.
    if (!isDirection(action)) return false;
    const Rect from = worldBounds(current);
    Node* target = nearest(candidates(), from, action);
    // The list's next entry may not be built yet: scroll it a step and look again.
    if (!target) {
        if (ScrollList* table = listHolding(current)) {
            // The current control may have moved with the list, so its bounds are measured again
            // instead of reusing `from`.
            if (table->scrollBy(stepFor(action, *table)))
                target = nearest(candidates(), worldBounds(current), action);
        }
    }
    // With no target the focus stays, yet the direction still counts as handled.
    if (target) {
        setFocused(target);
        takeFocus();
    }
    return true;
}

void FocusNavigator::pressBegan() {
    const bool hadFocus = shownFocus() != nullptr;
    m_shown = true;
    Node* current = takeFocus();
    // A press made while no ring was shown only brings the ring up. m_pressed is not set, so the
    // matching pressEnded() does nothing.
    if (!current || !hadFocus) return;
    m_pressed = RefPtr<Node>(current);
    if (Focusable* focusable = focusableOf(current)) focusable->focusPressBegan();
}

void FocusNavigator::pressEnded() {
    // Taken out of the member before the callback, so a change of focus made by the control's own
    // action cannot cancel this press as well. The local reference keeps the node alive until the
    // call returns.
    RefPtr<Node> pressed = std::move(m_pressed);
    m_pressed.reset();
    if (!pressed) return;
    Focusable* focusable = focusableOf(pressed.get());
    if (!focusable) return;
    // The press takes effect only if the control still has the shown focus and is still a
    // candidate; one that was covered or hidden meanwhile gets a cancel.
    if (m_shown && pressed.get() == m_focused.get() && isCandidate(pressed.get()))
        focusable->focusPressEnded();
    else
        focusable->focusPressCancelled();
}

void FocusNavigator::draw(Renderer& renderer) const {
    const Node* node = shownFocus();
    if (!node) return;
    const Rect r = worldBounds(node);
    const float w = kRingWidth;
    // A light ring with a dark edge inside and out, seen on bright and dark art alike.
    auto band = [&renderer](const Rect& b, const Color4B& color) {
        Vertex corners[4];
        const Vec2 p[4] = {
            {b.minX(), b.minY()}, {b.maxX(), b.minY()}, {b.minX(), b.maxY()}, {b.maxX(), b.maxY()}};
        for (int i = 0; i < 4; ++i) corners[i] = Vertex{p[i], color, Vec2()};
        renderer.drawQuad(nullptr, corners);
    };
    // Draws a hollow frame as four bands. The side bands are shortened by `width` at both ends so
    // the corners are not painted twice, which would show as darker spots in the translucent
    // edges.
    auto frame = [&](float inset, float width, const Color4B& color) {
        const Rect o(r.minX() - inset, r.minY() - inset, r.size.width + 2 * inset, r.size.height + 2 * inset);
        band(Rect(o.minX(), o.maxY() - width, o.size.width, width), color);
        band(Rect(o.minX(), o.minY(), o.size.width, width), color);
        band(Rect(o.minX(), o.minY() + width, width, o.size.height - 2 * width), color);
        band(Rect(o.maxX() - width, o.minY() + width, width, o.size.height - 2 * width), color);
    };
    frame(w + 2.f, 2.f, Color4B(40, 20, 0, 200));
    frame(w, w, Color4B(255, 214, 64, 255));
    frame(0.f, 1.f, Color4B(40, 20, 0, 200));
}

// Unlike hide(), this also forgets the focused node, and it drops a press without calling
// focusPressCancelled().
void FocusNavigator::reset() {
    m_focused.reset();
    m_pressed.reset();
    m_shown = false;
}

}  // namespace engine
