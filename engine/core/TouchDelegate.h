#pragma once
// A targeted touch handler. onTouchBegan returns true to claim the touch: only claimers get
// its moved, ended and cancelled calls. A delegate that is also a Ref is retained while called.

namespace engine {

class Touch;

class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}
};

}  // namespace engine
