#pragma once
// Routes touches to targeted handlers and the back key to keypad handlers.
//
// Order: lower priority numbers are asked first; among equal priorities the handler registered
// last is asked first. A handler that claims a touch on began gets that touch's moved, ended and
// cancelled calls; a claiming handler that swallows stops later handlers from being asked.
// Changes to either handler list during a dispatch take effect when the dispatch is over, except
// that a handler removed during a dispatch is not called again in it. A handler that is a Ref is
// retained for the duration of each call. Handlers are not retained while registered: a handler
// must remove itself before it is destroyed (Layer does so on leaving the stage).
// With dispatching disabled (during a scene transition) touches and back presses are dropped;
// touches already claimed get cancelled. A cancelled claim gets onTouchCancelled and nothing
// more: no moved, no ended, so handlers that act on release (buttons) do nothing.

#include <functional>
#include <utility>
#include <vector>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "core/Touch.h"

namespace engine {

class TouchDelegate;
class KeypadDelegate;

class TouchDispatcher : public Ref {
public:
    TouchDispatcher() = default;
    ~TouchDispatcher() override;

    // Registering a handler that is already registered changes its priority and swallow flag.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    // A swallowing handler that opens over the screen (a dialog): every touch claimed so far is
    // cancelled first, so a finger held on something below does not act on its release there.
    // While it is registered it shields every handler registered before it, whatever their
    // priority: new touches go only to it and to handlers registered after it (its buttons).
    void addModalDelegate(TouchDelegate* delegate, int priority);
    // The newest modal handler still registered (the dialog on top), or null. Keys and pads
    // stay inside it while it is up.
    TouchDelegate* topModal() const;
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const TouchDelegate* delegate) const;

    // The newest registered keypad handler gets the back key.
    void addKeypadDelegate(KeypadDelegate* delegate);
    void removeKeypadDelegate(KeypadDelegate* delegate);

    // Platform input, in design points. Unknown ids on moved/ended are ignored; a began for an id
    // that is still down ends the old touch first.
    void touchBegan(int id, const Vec2& location);
    void touchMoved(int id, const Vec2& location);
    void touchEnded(int id, const Vec2& location);
    void touchCancelled(int id, const Vec2& location);
    // Cancels every active touch (the app going to the background, a dialog opening).
    void cancelAllTouches();
    // Cancels the touch for every claimer but keeper, which keeps getting it (a scroll view
    // that has turned the touch into a drag takes it from the buttons it started on). If
    // keeper does not hold the touch, the touch is dropped.
    void cancelOtherClaims(const Touch* touch, const TouchDelegate* keeper);
    // Returns true if a handler received the press.
    bool dispatchBackKey();

    // Told of every handler that acts on a touch: one that claims it on began, and each claimer
    // given its moved or ended (not cancellations, which only undo). Called just before the
    // handler's moved or ended runs, and just after its began claimed. Null removes it; for
    // watchers such as the monkey's check that nothing beneath a dialog takes a touch.
    enum class Acting { Claimed, Moved, Ended };
    using Observer = std::function<void(TouchDelegate* handler, Acting how)>;
    void setObserver(Observer observer) { m_observer = std::move(observer); }

    void setDispatchEvents(bool enabled);
    bool isDispatchEvents() const { return m_dispatchEvents; }
    std::size_t activeTouchCount() const { return m_touches.size(); }

private:
    struct Handler {
        TouchDelegate* delegate = nullptr;
        Ref* ref = nullptr;  // the delegate as a Ref, if it is one
        int priority = 0;
        bool swallows = false;
        bool modal = false;           // added with addModalDelegate
        unsigned long order = 0;      // registration stamp; higher is newer
        std::vector<int> claimedIds;  // touches this handler claimed
        bool removed = false;         // removed during the current dispatch
    };
    struct KeypadHandler {
        KeypadDelegate* delegate = nullptr;
        Ref* ref = nullptr;
    };
    // A change to the handler list requested during a dispatch.
    struct PendingChange {
        enum class Kind { Add, Remove, RemoveAll } kind;
        TouchDelegate* delegate;
        int priority;
        bool swallows;
        bool modal;
    };
    enum class Phase { Moved, Ended, Cancelled };

    void add(TouchDelegate* delegate, int priority, bool swallows, bool modal);
    void addNow(TouchDelegate* delegate, int priority, bool swallows, bool modal);
    void removeNow(TouchDelegate* delegate);
    void applyPendingChanges();
    void dispatchToClaimers(int id, const Vec2& location, Phase phase);
    int findTouch(int id) const;

    std::vector<Handler> m_handlers;              // in asking order
    std::vector<KeypadHandler> m_keypadHandlers;  // oldest first
    std::vector<RefPtr<Touch>> m_touches;         // touches down and claimed
    std::vector<PendingChange> m_pending;
    int m_dispatchDepth = 0;
    unsigned long m_nextOrder = 0;
    bool m_dispatchEvents = true;
    Observer m_observer;
};

}  // namespace engine
