#pragma once
// Takes each state of a walk made at 960 x 640 in other window shapes: the window is changed to
// each shape in turn (as the application does on a resize), one frame runs, and the picture must
// match the golden picture of that state entered in that shape directly, within the GPU parity
// tolerance; then the window goes back to 960 x 640 and must match that golden too, so nothing
// was lost on the way. States inside a battle and the loading screen (its animation starts
// again when it is rebuilt) are left to the battle's own resize test.

#include <memory>
#include <string>
#include <vector>

#include "ScreenShots.h"

namespace screentest {

class ResizedShots : public ShotTaker {
public:
    struct Shape {
        const char* name;
        int width;
        int height;
        float goldenScale;
    };
    // home is the shape the walk is made in; others are visited from it at each state.
    ResizedShots(const Shape& home, const std::vector<Shape>& others);
    ~ResizedShots() override;

    void take(const std::string& name) override;

    // Every failure of every shape, each naming the files written for it.
    std::vector<std::string> failures() const;
    // States that were taken in the other shapes.
    int statesTaken() const { return m_taken; }

private:
    struct Target {
        Shape shape;
        std::unique_ptr<ScreenShots> shots;
    };
    void visit(Target& target, const std::string& name);

    std::vector<Target> m_targets;  // the others, then home
    int m_taken = 0;
};

}  // namespace screentest
