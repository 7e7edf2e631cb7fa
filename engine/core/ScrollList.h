#pragma once
// A node that scrolls its content without a finger (the table view): what the keyboard and pad
// focus and the mouse wheel ask of a list, so the node runtime reaches lists without knowing
// the table view above it. Each call stays in the scroll range.

#include "base/Geometry.h"

namespace engine {

class ScrollList {
public:
    // One wheel notch, in points.
    static constexpr float kWheelStep = 60.f;

    virtual ~ScrollList() = default;
    // The visible area's size, in the node's points.
    virtual const Size& getViewSize() const = 0;
    // The visible area in world points.
    virtual Rect viewWorldRect() const = 0;
    // True when the content moved.
    virtual bool scrollBy(const Vec2& delta) = 0;
    // Scrolls the least that brings a world rectangle (a focused cell's button) fully into view.
    virtual void scrollToShow(const Rect& worldRect) = 0;
    // Notches away from the user scroll back towards the start (up, or left when horizontal).
    virtual void scrollByWheel(int notches) = 0;
};

}  // namespace engine
