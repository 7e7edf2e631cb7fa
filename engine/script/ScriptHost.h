#pragma once
// What the script runner drives: one application advanced a frame at a time. The Application
// implements it; tests can implement it to watch the runner's calls. Points are design points.

#include <cstdint>
#include <string>

#include "base/Geometry.h"
#include "core/ControlNames.h"

namespace engine {

class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    // Runs one fixed step (events, scheduler, actions, drawing). In the background the frame
    // passes without a game step, as on a device whose app has been sent away.
    virtual void stepFrame() = 0;
    // False once the game has asked to end; the runner stops there.
    virtual bool isRunning() const = 0;

    virtual void touchBegan(const Vec2& point) = 0;
    virtual void touchMoved(const Vec2& point) = 0;
    virtual void touchEnded(const Vec2& point) = 0;
    virtual void backKey() = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    virtual void seedRandom(uint32_t seed) = 0;
    // The window becomes this many pixels, as if the player had resized it.
    virtual void resizeWindow(int pixelWidth, int pixelHeight) = 0;
    // A key goes down or comes up; a pad's button likewise, or its axis moves to a value
    // (kPadAxisMin..kPadAxisMax); the mouse wheel turns by notches at a point. The pad is a
    // virtual one: false with the reason when it cannot be made.
    virtual void key(Key key, bool down) = 0;
    virtual bool padButton(PadButton button, bool down, std::string& error) = 0;
    virtual bool padAxis(PadAxis axis, int value, std::string& error) = 0;
    virtual void wheel(const Vec2& point, int notches) = 0;

    virtual bool saveScreenshot(const std::string& path, std::string& error) = 0;
    // The running scene's node tree as JSON text.
    virtual std::string sceneTreeJson() = 0;
};

}  // namespace engine
