/*
 * Turns presses, moves and releases, told apart by finger id, into calls on registered delegates,
 * and passes the back key to the newest keypad delegate. A press is offered down m_handlers,
 * lowest priority number first, and a delegate that claims it gets the id in its handler's
 * claimedIds; the touch then stays in m_touches until it ends or is cancelled, and later calls go
 * to its claimers alone. Delegates may change the handler list from inside a call: while
 * m_dispatchDepth is above zero such changes are queued in m_pending, and the outermost dispatch
 * applies them when it finishes.
 */
#include "core/TouchDispatcher.h"

#include <algorithm>

#include "core/KeypadDelegate.h"
#include "core/Touch.h"
#include "core/TouchDelegate.h"

namespace engine {

TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    add(delegate, priority, swallowsTouches, false);
}

void TouchDispatcher::add(TouchDelegate* delegate, int priority, bool swallows, bool modal) {
    if (!delegate) return;
    if (m_dispatchDepth > 0)
        m_pending.push_back({PendingChange::Kind::Add, delegate, priority, swallows, modal});
    else
        addNow(delegate, priority, swallows, modal);
}

void TouchDispatcher::addModalDelegate(TouchDelegate* delegate, int priority) {
    if (!delegate) return;
    // Held touches are cancelled before the new handler goes in, so a finger already dragging
    // something beneath stops driving it. A null delegate returns earlier and leaves the touches
    // alone.
    cancelAllTouches();
    add(delegate, priority, true, true);
}

TouchDelegate* TouchDispatcher::topModal() const {
    const Handler* top = nullptr;
    for (const Handler& h : m_handlers) {
        // The list is sorted by priority, so the newest is found by order: a modal of order 7
        // beats one of order 3 whatever their priorities.
        if (h.modal && !h.removed && (!top || h.order > top->order)) top = &h;
    }
    // One registered during the running dispatch is already up.
    for (auto it = m_pending.rbegin(); it != m_pending.rend(); ++it) {
        if (it->kind == PendingChange::Kind::Add && it->modal) return it->delegate;
    }
    return top ? top->delegate : nullptr;
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (!delegate) return;
    if (m_dispatchDepth > 0) {
        // Not called again in this dispatch; the list changes when it is over.
        for (Handler& h : m_handlers)
            if (h.delegate == delegate) h.removed = true;
        m_pending.push_back({PendingChange::Kind::Remove, delegate, 0, false, false});
    } else {
        removeNow(delegate);
    }
}

void TouchDispatcher::removeAllDelegates() {
    if (m_dispatchDepth > 0) {
        for (Handler& h : m_handlers) h.removed = true;
        // Queued in sequence with the rest: delegates added earlier in this dispatch are dropped
        // too, those added later survive.
        m_pending.push_back({PendingChange::Kind::RemoveAll, nullptr, 0, false, false});
    } else {
        m_handlers.clear();
    }
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
    return std::any_of(m_handlers.begin(), m_handlers.end(),
                       [delegate](const Handler& h) { return h.delegate == delegate && !h.removed; });
}

void TouchDispatcher::addNow(TouchDelegate* delegate, int priority, bool swallows, bool modal) {
    Handler handler;
    auto it = std::find_if(m_handlers.begin(), m_handlers.end(),
                           [delegate](const Handler& h) { return h.delegate == delegate; });
    if (it != m_handlers.end()) {
        // Re-registering keeps the touches it has claimed.
        handler.claimedIds = std::move(it->claimedIds);
        m_handlers.erase(it);
    }
    handler.delegate = delegate;
    handler.ref = dynamic_cast<Ref*>(delegate);
    handler.priority = priority;
    handler.swallows = swallows;
    handler.modal = modal;
    // Re-registering takes a new number as well, so the delegate counts as newest for the modal
    // test in touchBegan().
    handler.order = m_nextOrder++;
    // Newest first among equal priorities: insert before the first handler of the same priority.
    auto pos = std::find_if(m_handlers.begin(), m_handlers.end(),
                            [priority](const Handler& h) { return h.priority >= priority; });
    m_handlers.insert(pos, std::move(handler));
}

// The handler goes with its claims and gets no cancel call; a touch it alone held stays in
// m_touches until its release, reaching nobody.
void TouchDispatcher::removeNow(TouchDelegate* delegate) {
    m_handlers.erase(std::remove_if(m_handlers.begin(), m_handlers.end(),
                                    [delegate](const Handler& h) { return h.delegate == delegate; }),
                     m_handlers.end());
}

// Runs at depth zero, in the order the changes were asked for. Remove then Add leaves the delegate
// registered but without its claims, whereas Add alone on a registered one keeps them.
void TouchDispatcher::applyPendingChanges() {
    std::vector<PendingChange> pending;
    pending.swap(m_pending);
    for (const PendingChange& change : pending) {
        switch (change.kind) {
            case PendingChange::Kind::Add:
                addNow(change.delegate, change.priority, change.swallows, change.modal);
                break;
            case PendingChange::Kind::Remove:
                removeNow(change.delegate);
                break;
            case PendingChange::Kind::RemoveAll:
                m_handlers.clear();
                break;
        }
    }
    // Handlers marked during the dispatch and not re-added are gone by now; clear stale marks.
    for (Handler& h : m_handlers) h.removed = false;
}

// Only claimed touches are filed in m_touches, so -1 also stands for a finger that nobody claimed.
int TouchDispatcher::findTouch(int id) const {
    for (std::size_t i = 0; i < m_touches.size(); ++i)
        if (m_touches[i]->getId() == id) return static_cast<int>(i);
    return -1;
}

void TouchDispatcher::touchBegan(int id, const Vec2& location) {
    if (!m_dispatchEvents) return;
    // A lost release (focus change, dropped event) must not leave the old touch claimed.
    if (findTouch(id) >= 0) touchEnded(id, m_touches[static_cast<std::size_t>(findTouch(id))]->getLocation());

    RefPtr<Touch> touch = RefPtr<Touch>::adopt(new Touch(id, location));
    bool claimed = false;
    // The newest modal handler and what was registered after it (its own buttons) are asked;
    // what lies beneath it is not, even at a more urgent priority.
    unsigned long shield = 0;
    // With a page button of order 3, a modal of order 7 and its own button of order 8, shield is
    // 7: orders 7 and 8 are asked, 3 is not. Without a modal it stays 0 and hides nobody.
    for (const Handler& h : m_handlers)
        if (h.modal && !h.removed) shield = std::max(shield, h.order);
    ++m_dispatchDepth;
    // The list is not reordered during a dispatch (changes are queued), so indices are stable.
    for (std::size_t i = 0; i < m_handlers.size(); ++i) {
        if (m_handlers[i].removed || m_handlers[i].order < shield) continue;
        RefPtr<Ref> keep(m_handlers[i].ref);
        const bool claims = m_handlers[i].delegate->onTouchBegan(touch.get());
        // A delegate removed during its own answer gets no claim, and the touch goes on to the
        // next handler.
        if (!claims || m_handlers[i].removed) continue;
        claimed = true;
        m_handlers[i].claimedIds.push_back(id);
        if (m_observer) m_observer(m_handlers[i].delegate, Acting::Claimed);
        if (m_handlers[i].swallows) break;
    }
    --m_dispatchDepth;
    if (claimed) m_touches.push_back(touch);
    if (m_dispatchDepth == 0) applyPendingChanges();
}

void TouchDispatcher::dispatchToClaimers(int id, const Vec2& location, Phase phase) {
    const int index = findTouch(id);
    if (index < 0) return;
    RefPtr<Touch> touch = m_touches[static_cast<std::size_t>(index)];
    touch->moveTo(location);
    // Dropped before the calls, so a handler that cancels all touches from onTouchEnded() does not
    // reach this one again; the local RefPtr keeps it alive meanwhile.
    if (phase != Phase::Moved) m_touches.erase(m_touches.begin() + index);

    ++m_dispatchDepth;
    for (std::size_t i = 0; i < m_handlers.size(); ++i) {
        Handler& h = m_handlers[i];
        if (h.removed) continue;
        auto claim = std::find(h.claimedIds.begin(), h.claimedIds.end(), id);
        if (claim == h.claimedIds.end()) continue;
        // Erased before the call, because the delegate may start a nested dispatch that searches
        // the same claims.
        if (phase != Phase::Moved) h.claimedIds.erase(claim);
        RefPtr<Ref> keep(h.ref);
        TouchDelegate* delegate = h.delegate;
        switch (phase) {
            case Phase::Moved:
                if (m_observer) m_observer(delegate, Acting::Moved);
                delegate->onTouchMoved(touch.get());
                break;
            case Phase::Ended:
                if (m_observer) m_observer(delegate, Acting::Ended);
                delegate->onTouchEnded(touch.get());
                break;
            case Phase::Cancelled:
                delegate->onTouchCancelled(touch.get());
                break;
        }
    }
    --m_dispatchDepth;
    if (m_dispatchDepth == 0) applyPendingChanges();
}

void TouchDispatcher::touchMoved(int id, const Vec2& location) {
    if (m_dispatchEvents) dispatchToClaimers(id, location, Phase::Moved);
}

void TouchDispatcher::touchEnded(int id, const Vec2& location) {
    if (m_dispatchEvents) dispatchToClaimers(id, location, Phase::Ended);
}

// Passes even with dispatching switched off, where moves and releases are ignored.
void TouchDispatcher::touchCancelled(int id, const Vec2& location) {
    dispatchToClaimers(id, location, Phase::Cancelled);
}

void TouchDispatcher::cancelAllTouches() {
    while (!m_touches.empty()) {
        const RefPtr<Touch> touch = m_touches.front();
        dispatchToClaimers(touch->getId(), touch->getLocation(), Phase::Cancelled);
        // A handler that ignored the cancel cannot keep the touch alive.
        const int index = findTouch(touch->getId());
        if (index >= 0) m_touches.erase(m_touches.begin() + index);
    }
}

void TouchDispatcher::cancelOtherClaims(const Touch* touch, const TouchDelegate* keeper) {
    if (!touch) return;
    const int id = touch->getId();
    const int index = findTouch(id);
    // A finger id can be reused, so the stored touch must be this very object; a stale one is
    // ignored.
    if (index < 0 || m_touches[static_cast<std::size_t>(index)].get() != touch) return;
    const RefPtr<Touch> held = m_touches[static_cast<std::size_t>(index)];
    bool kept = false;
    ++m_dispatchDepth;
    for (std::size_t i = 0; i < m_handlers.size(); ++i) {
        auto claim = std::find(m_handlers[i].claimedIds.begin(), m_handlers[i].claimedIds.end(), id);
        if (claim == m_handlers[i].claimedIds.end()) continue;
        // The keeper's claim stays. If a list and a button both claimed the finger and the list is
        // the keeper, the button gets onTouchCancelled() and later moves reach the list alone.
        if (m_handlers[i].delegate == keeper && !m_handlers[i].removed) {
            kept = true;
            continue;
        }
        m_handlers[i].claimedIds.erase(claim);
        if (m_handlers[i].removed) continue;
        RefPtr<Ref> keep(m_handlers[i].ref);
        m_handlers[i].delegate->onTouchCancelled(held.get());
    }
    --m_dispatchDepth;
    if (!kept) {
        // Searched again, since the calls above may have changed m_touches. With no keeper left
        // the touch is dropped, and its later moves and release find nothing.
        const int still = findTouch(id);
        if (still >= 0 && m_touches[static_cast<std::size_t>(still)] == held)
            m_touches.erase(m_touches.begin() + still);
    }
    if (m_dispatchDepth == 0) applyPendingChanges();
}

void TouchDispatcher::setDispatchEvents(bool enabled) {
    if (m_dispatchEvents == enabled) return;
    // Done now because touchEnded() will ignore the releases to come, which would leave the claims
    // standing.
    if (!enabled) cancelAllTouches();
    m_dispatchEvents = enabled;
}

void TouchDispatcher::addKeypadDelegate(KeypadDelegate* delegate) {
    if (!delegate) return;
    removeKeypadDelegate(delegate);
    m_keypadHandlers.push_back({delegate, dynamic_cast<Ref*>(delegate)});
}

void TouchDispatcher::removeKeypadDelegate(KeypadDelegate* delegate) {
    m_keypadHandlers.erase(
        std::remove_if(m_keypadHandlers.begin(), m_keypadHandlers.end(),
                       [delegate](const KeypadHandler& h) { return h.delegate == delegate; }),
        m_keypadHandlers.end());
}

bool TouchDispatcher::dispatchBackKey() {
    if (!m_dispatchEvents || m_keypadHandlers.empty()) return false;
    // A copy, because keyBackClicked() may remove its own delegate, and the keypad list changes at
    // once even during the call. Older delegates do not hear the key.
    const KeypadHandler newest = m_keypadHandlers.back();
    RefPtr<Ref> keep(newest.ref);
    newest.delegate->keyBackClicked();
    return true;
}

}  // namespace engine
