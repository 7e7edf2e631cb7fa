/*
 * Turns key, pad and wheel events into actions and sends each to whoever should hear it. handle()
 * first updates the held state, then passes the mapped actions to act(), which offers them to the
 * delegates and falls back to the focus. Sticks pass through stickMoved(), which makes presses and
 * releases out of positions. driveAxis() and fireHeld() read the held state directly, whoever took
 * the action. While a modal node is up and running, delegates outside it are left out, and the
 * wheel searches below that node instead of the scene.
 */
#include "core/ControlInput.h"

#include <algorithm>
#include <cstdlib>

#include "base/RefPtr.h"
#include "core/ControlDelegate.h"
#include "core/Director.h"
#include "core/Node.h"
#include "core/Scene.h"
#include "core/ScrollList.h"
#include "core/TouchDelegate.h"
#include "core/TouchDispatcher.h"

namespace engine {

namespace {

using A = ControlAction;

// What each key and pad button means, in the order the actions are offered: the first one a
// delegate takes ends the offer (Space is a bomb in a battle, else it presses the focus).
std::vector<ControlAction> actionsOfKey(Key key) {
    // Order matters for keys with two meanings: Up is offered to the delegates as Up first and as
    // Fire when none takes it.
    switch (key) {
        case Key::Left:
        case Key::A:
            return {A::Left};
        case Key::Right:
        case Key::D:
            return {A::Right};
        case Key::Up:
        case Key::W:
            return {A::Up, A::Fire};
        case Key::Down:
        case Key::S:
            return {A::Down};
        case Key::Tab:
            return {A::Next};
        case Key::Space:
            return {A::Bomb, A::Confirm};
        case Key::B:
            return {A::Bomb};
        case Key::Return:
            return {A::Confirm};
        case Key::P:
            return {A::Pause};
        case Key::Escape:
            return {A::Back};
        case Key::Count:
            break;
    }
    return {};
}

std::vector<ControlAction> actionsOfButton(PadButton button) {
    switch (button) {
        case PadButton::A:
            // In a battle the button can fire; where no delegate takes Fire or Confirm, act()
            // passes over Fire and presses the focus.
            return {A::Fire, A::Confirm};
        case PadButton::B:
        case PadButton::X:
            return {A::Bomb};
        case PadButton::Back:
            return {A::Back};
        case PadButton::Start:
            return {A::Pause};
        case PadButton::DpadLeft:
            return {A::Left};
        case PadButton::DpadRight:
            return {A::Right};
        case PadButton::DpadUp:
            return {A::Up};
        case PadButton::DpadDown:
            return {A::Down};
        case PadButton::Y:
        // Y has no action, yet handle() still records it as held and as pad use.
        case PadButton::Count:
            break;
    }
    return {};
}

// -1, 0 or 1: where a stick or trigger value stands against the press threshold.
int side(int value) {
    // The edge itself counts as pressed: 16000 gives 1, 15999 gives 0 and -16000 gives -1.
    if (value >= ControlInput::kStickEdge) return 1;
    if (value <= -ControlInput::kStickEdge) return -1;
    return 0;
}

// Climbs the parents from node, which counts as inside itself. A null node is inside nothing.
bool isInside(const Node* node, const Node* root) {
    for (const Node* n = node; n; n = n->getParent()) {
        if (n == root) return true;
    }
    return false;
}

}  // namespace

const char* controlActionName(ControlAction action) {
    // Indexed by the enum's value, so the names must stay in the order of ControlAction.
    static const char* const kNames[] = {"left",    "right", "up",   "down",  "next",
                                         "confirm", "fire",  "bomb", "pause", "back"};
    return kNames[static_cast<int>(action)];
}

void ControlInput::handle(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::Key: {
            // The code indexes m_keys, so values outside the table are dropped first.
            if (event.code < 0 || event.code >= static_cast<int>(Key::Count)) return;
            bool& held = m_keys[event.code];
            // A key already down (a repeat, a lost release) does not act again.
            if (held == event.down) return;
            // Stored before act(), so a delegate that asks driveAxis() or fireHeld() while
            // handling the action sees the new state.
            held = event.down;
            if (event.down) {
                m_used = true;
                m_lastPad = false;
            }
            act(actionsOfKey(static_cast<Key>(event.code)), event.down);
            break;
        }
        case InputEvent::Kind::PadButton: {
            if (event.code < 0 || event.code >= static_cast<int>(PadButton::Count)) return;
            bool& held = m_buttons[event.code];
            // As with keys, just a change of state goes on to act().
            if (held == event.down) return;
            held = event.down;
            if (event.down) {
                m_used = true;
                m_lastPad = true;
            }
            act(actionsOfButton(static_cast<PadButton>(event.code)), event.down);
            break;
        }
        case InputEvent::Kind::PadAxis:
            if (event.code < 0 || event.code >= static_cast<int>(PadAxis::Count)) return;
            // Clamped so that the stored position stays within the range driveAxis() scales by.
            stickMoved(static_cast<PadAxis>(event.code), std::clamp(event.value, kPadAxisMin, kPadAxisMax));
            break;
        case InputEvent::Kind::Wheel:
            scrollUnder(event);
            break;
        default:
            break;
    }
}

void ControlInput::stickMoved(PadAxis axis, int value) {
    int& stored = m_axes[static_cast<int>(axis)];
    const int before = side(stored);
    const int after = side(value);
    // Stored even when no edge is crossed, because driveAxis() follows the small movements as
    // well.
    stored = value;
    // Moving from 17000 to 20000 stays on side 1 and presses nothing again.
    if (before == after) return;
    m_used = true;
    m_lastPad = true;
    // A stick pushed past the edge is a direction press; back inside it, a release.
    auto sideActions = [axis](int s) -> std::vector<ControlAction> {
        if (s == 0) return {};
        switch (axis) {
            case PadAxis::LeftX:
                return {s < 0 ? A::Left : A::Right};
            case PadAxis::LeftY:
                // SDL's y runs downwards.
                return {s < 0 ? A::Up : A::Down};
            case PadAxis::RightTrigger:
                return s > 0 ? std::vector<ControlAction>{A::Fire} : std::vector<ControlAction>{};
            case PadAxis::Count:
                break;
        }
        return {};
    };
    // Release comes before press: a stick thrown from 17000 to -17000 releases Right, then presses
    // Left. At rest the list is empty and act() returns at once.
    act(sideActions(before), false);
    act(sideActions(after), true);
}

void ControlInput::touched() {
    m_focus.hide();
}

float ControlInput::driveAxis() const {
    auto held = [this](Key k) { return m_keys[static_cast<int>(k)]; };
    auto pressed = [this](PadButton b) { return m_buttons[static_cast<int>(b)]; };
    // Left and right held together cancel to 0, and the stick then decides.
    const int digital = ((held(Key::Right) || held(Key::D) || pressed(PadButton::DpadRight)) ? 1 : 0) -
                        ((held(Key::Left) || held(Key::A) || pressed(PadButton::DpadLeft)) ? 1 : 0);
    if (digital != 0) return static_cast<float>(digital);
    const int stick = m_axes[static_cast<int>(PadAxis::LeftX)];
    if (std::abs(stick) <= kStickDeadZone) return 0.f;
    // Measured from the rim of the dead zone, so speed starts at 0 there instead of jumping: 8000
    // gives 0, and halfway from 8000 to kPadAxisMax gives 0.5.
    const float share = static_cast<float>(std::abs(stick) - kStickDeadZone) /
                        static_cast<float>(kPadAxisMax - kStickDeadZone);
    return std::clamp(stick < 0 ? -share : share, -1.f, 1.f);
}

bool ControlInput::fireHeld() const {
    // These are the controls that the tables and stickMoved() map to Fire; a change to one must be
    // made in the other too.
    return m_keys[static_cast<int>(Key::Up)] || m_keys[static_cast<int>(Key::W)] ||
           m_buttons[static_cast<int>(PadButton::A)] ||
           m_axes[static_cast<int>(PadAxis::RightTrigger)] >= kStickEdge;
}

void ControlInput::addDelegate(ControlDelegate* delegate) {
    if (!delegate) return;
    // Registering again moves a delegate to the newest place and keeps it from being listed twice.
    removeDelegate(delegate);
    m_delegates.push_back(delegate);
}

void ControlInput::removeDelegate(ControlDelegate* delegate) {
    m_delegates.erase(std::remove(m_delegates.begin(), m_delegates.end(), delegate), m_delegates.end());
}

std::vector<ControlDelegate*> ControlInput::listeningDelegates() const {
    std::vector<ControlDelegate*> out;
    const Node* modal = dynamic_cast<const Node*>(Director::getInstance()->getTouchDispatcher()->topModal());
    // A modal node that is not running does not limit who may hear actions.
    if (modal && !modal->isRunning()) modal = nullptr;
    for (auto it = m_delegates.rbegin(); it != m_delegates.rend(); ++it) {
        const Node* node = dynamic_cast<const Node*>(*it);
        // A delegate that is not a Node casts to null and so is left out while a modal node is up.
        if (modal && !isInside(node, modal)) continue;
        out.push_back(*it);
    }
    return out;
}

bool ControlInput::offerToDelegates(ControlAction action, bool pressed) {
    // Stops at the first delegate that takes the action; older ones do not hear it.
    for (ControlDelegate* delegate : listeningDelegates()) {
        // A delegate may close itself or its screen while it handles the action.
        RefPtr<Ref> keep(dynamic_cast<Ref*>(delegate));
        if (delegate->onControlAction(action, pressed)) return true;
    }
    return false;
}

void ControlInput::act(const std::vector<ControlAction>& actions, bool pressed) {
    if (actions.empty()) return;
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    // During a scene change input is dropped, as touches and the back key are.
    if (!touches->isDispatchEvents()) {
        // A release still reaches the focus, so a press begun before input was turned off does not
        // stay open.
        if (!pressed) m_focus.pressEnded();
        return;
    }
    for (ControlAction action : actions) {
        if (action == A::Back) {
            // Back acts when the key comes up and goes to the back key's handlers without being
            // offered to the delegates; the press does nothing.
            if (!pressed) return;
            touches->dispatchBackKey();
            // A key was used: the focus shows, on the exit prompt's 取消 when it opened.
            if (!directionsHeld()) m_focus.show();
            return;
        }
        // One action goes round all listening delegates before the next is tried, so an older
        // delegate taking Bomb wins over a newer one that wants just Confirm.
        if (offerToDelegates(action, pressed)) return;
    }
    // No delegate took them: they move or press the focus, unless a delegate drives with the
    // directions (the focus is not shown there).
    if (directionsHeld()) return;
    // The first action with a meaning for the focus ends the loop. Space gives Bomb, which is
    // passed over, then Confirm, which presses.
    for (ControlAction action : actions) {
        switch (action) {
            case A::Confirm:
                if (pressed)
                    m_focus.pressBegan();
                else
                    m_focus.pressEnded();
                return;
            case A::Left:
            case A::Right:
            case A::Up:
            case A::Down:
            case A::Next:
                // The focus moves on the press; the release ends here without a second move.
                if (pressed) m_focus.move(action);
                return;
            default:
                break;
        }
    }
    // Any other key still shows where the focus is.
    if (pressed) m_focus.show();
}

// Worked out on each call from the delegates listening now, so a dialog opened over a battle
// outside it gives the directions back to the focus.
bool ControlInput::directionsHeld() const {
    for (ControlDelegate* delegate : listeningDelegates()) {
        if (delegate->holdsDirections()) return true;
    }
    return false;
}

void ControlInput::scrollUnder(const InputEvent& event) {
    Director* director = Director::getInstance();
    TouchDispatcher* touches = director->getTouchDispatcher();
    if (!touches->isDispatchEvents() || event.value == 0) return;
    Node* root = dynamic_cast<Node*>(touches->topModal());
    if (!root || !root->isRunning()) root = director->getRunningScene();
    if (!root) return;
    // The frontmost list under the pointer: the last one met in drawing order.
    ScrollList* under = nullptr;
    // Walked with an explicit stack, parents before their children.
    std::vector<Node*> stack{root};
    while (!stack.empty()) {
        Node* node = stack.back();
        stack.pop_back();
        // Skipped before its children are pushed, so everything below a hidden node is left out
        // too.
        if (!node->isVisible()) continue;
        if (ScrollList* table = dynamic_cast<ScrollList*>(node)) {
            if (node->isRunning() && table->viewWorldRect().containsPoint(Vec2(event.x, event.y)))
                under = table;
        }
        const auto& children = node->getChildren();
        // Pushed last to first, so the first child is popped first and a later sibling's list
        // replaces an earlier match.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    if (under) under->scrollByWheel(event.value);
}

void ControlInput::reset() {
    // A key still physically down counts as up from here on, so its later release matches the
    // stored state and is ignored by handle().
    std::fill(std::begin(m_keys), std::end(m_keys), false);
    std::fill(std::begin(m_buttons), std::end(m_buttons), false);
    std::fill(std::begin(m_axes), std::end(m_axes), 0);
    m_used = false;
    m_lastPad = false;
    // The list does not own the delegates; they are dropped without being told.
    m_delegates.clear();
    m_focus.reset();
}

}  // namespace engine
