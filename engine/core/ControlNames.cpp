/*
 * Translates between the control enums and their text names through three tables indexed by enum
 * value. Two templates do the work for the six public functions: nameOf indexes a table, fromName
 * searches one. Each table must therefore keep the order of its enum in the header; the asserts
 * check lengths, not order, so two swapped entries would still build.
 */
#include "core/ControlNames.h"

namespace engine {

namespace {

const char* const kKeyNames[] = {"Left", "Right", "Up", "Down",  "A",      "D",   "W",
                                 "S",    "B",     "P",  "Space", "Return", "Tab", "Escape"};
const char* const kPadButtonNames[] = {"a",     "b",      "x",       "y",    "back",
                                       "start", "dpleft", "dpright", "dpup", "dpdown"};
const char* const kPadAxisNames[] = {"leftx", "lefty", "righttrigger"};

static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<int>(Key::Count), "a name per key");
static_assert(sizeof(kPadButtonNames) / sizeof(kPadButtonNames[0]) == static_cast<int>(PadButton::Count),
              "a name per button");
static_assert(sizeof(kPadAxisNames) / sizeof(kPadAxisNames[0]) == static_cast<int>(PadAxis::Count),
              "a name per axis");

// Linear search with an exact, case-sensitive compare. The index found becomes the enum value:
// "Up" sits at 2, which is Key::Up. On a miss `out` keeps its old value.
template <typename Enum, int N>
bool fromName(const char* const (&names)[N], const std::string& name, Enum& out) {
    for (int i = 0; i < N; ++i) {
        if (name == names[i]) {
            out = static_cast<Enum>(i);
            return true;
        }
    }
    return false;
}

template <typename Enum, int N>
const char* nameOf(const char* const (&names)[N], Enum value) {
    // Key::Count is 14, equal to N, so it gives "?" instead of reading past the table.
    const int i = static_cast<int>(value);
    return i >= 0 && i < N ? names[i] : "?";
}

}  // namespace

const char* keyName(Key key) {
    return nameOf(kKeyNames, key);
}
const char* padButtonName(PadButton button) {
    return nameOf(kPadButtonNames, button);
}
const char* padAxisName(PadAxis axis) {
    return nameOf(kPadAxisNames, axis);
}
bool keyFromName(const std::string& name, Key& key) {
    return fromName(kKeyNames, name, key);
}
bool padButtonFromName(const std::string& name, PadButton& button) {
    return fromName(kPadButtonNames, name, button);
}
bool padAxisFromName(const std::string& name, PadAxis& axis) {
    return fromName(kPadAxisNames, name, axis);
}

}  // namespace engine
