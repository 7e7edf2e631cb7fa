#pragma once
// One finger (or the mouse) between press and release. Locations are design points of the
// logical window, y-up. The id is the platform's finger id, stable while the finger is down.

#include "base/Geometry.h"
#include "base/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    Touch(int id, const Vec2& location)
        : m_id(id), m_start(location), m_previous(location), m_location(location) {}

    int getId() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previous; }
    Vec2 getStartLocation() const { return m_start; }
    Vec2 getDelta() const { return m_location - m_previous; }

    // Moves the touch; the old location becomes the previous one.
    void moveTo(const Vec2& location) {
        m_previous = m_location;
        m_location = location;
    }

private:
    int m_id;
    Vec2 m_start;
    Vec2 m_previous;
    Vec2 m_location;
};

}  // namespace engine
