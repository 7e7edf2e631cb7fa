#pragma once
// The keyboard and pad focus: which focusable node (scene/Focusable.h) a press of Enter, Space
// or the pad's A acts on, and the ring drawn around it over the scene.
//
// Scope: the dialog on top (the touch dispatcher's newest modal handler) while one is up, else
// the running scene. Candidates are the focusables in the scope that are on the stage, shown
// (they and every ancestor visible, not fully transparent), accept the focus, and lie at least
// partly inside the window and inside every list (a ScrollList: the TableView) that holds them. Order: Next
// goes through them in reading order (rows top to bottom, each left to right) and wraps; a direction goes to
// the nearest candidate that way, scrolling a list by a step when its next entry is not in view yet. The
// focus never rests on a node that is not a candidate: while the focused node is not one (it went, or a
// dialog opened over it) the first candidate (or the one that takes the focus first) stands in for it, and
// becomes the focus at the next key. Drawing and asking change nothing (a replay that draws no frames plays
// the same). Hidden until show(); the ring is drawn only while shown. Holds a reference to the focused node.

#include <cstddef>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/RefPtr.h"
#include "core/Node.h"

namespace engine {

enum class ControlAction;
class Focusable;
class Renderer;

class FocusNavigator {
public:
    static constexpr float kRingWidth = 4.f;

    void show() { m_shown = true; }
    void hide();
    bool isShown() const { return m_shown; }

    // Where the focus is while shown (the focused node, or the first candidate standing in for
    // it), else null.
    Node* shownFocus() const;
    // Left, Right, Up, Down or Next. Shows the focus; true when it was used (a first use only
    // puts the focus on the first candidate).
    bool move(ControlAction action);
    // Confirm went down / came up on the focused node.
    void pressBegan();
    void pressEnded();

    // Draws the ring around shownFocus(); the director calls it after the scene.
    void draw(Renderer& renderer) const;
    // The world rectangle the ring is drawn around.
    static Rect worldBounds(const Node* node);

    // Where the focus stands among the candidates, so that a screen building its controls again
    // for a new window shape gets it back on the control that took the old one's place (the
    // same place in reading order, of the same class, among as many); a focus still on the
    // stage stays where it is.
    struct Place {
        bool held = false;
        std::size_t index = 0;
        std::size_t count = 0;
        std::string className;
    };
    Place place() const;
    void restore(const Place& place);

    void reset();

private:
    struct Candidate {
        Node* node;
        Rect bounds;
    };
    Node* scope() const;
    std::vector<Candidate> candidates() const;
    bool isCandidate(Node* node) const;
    Node* nearest(const std::vector<Candidate>& all, const Rect& from, ControlAction direction) const;
    static Focusable* focusableOf(Node* node);
    void setFocused(Node* node);
    // Makes shownFocus() the focus and scrolls it into view; null when there is none.
    Node* takeFocus();

    RefPtr<Node> m_focused;
    RefPtr<Node> m_pressed;
    bool m_shown = false;
};

}  // namespace engine
