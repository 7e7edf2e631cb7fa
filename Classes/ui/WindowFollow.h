#pragma once
// How a modal layer over the whole window follows a change of window: it takes the new size,
// its shades (colour layers) grow by the change so they still cover the window (and the margin
// they had beyond it), and everything else on it moves by half the change, so what was centred
// stays centred, also part-way through an entrance (the actions move relative to where it is).
// A child as large as the window (a dialog over the dialog) is left to lay itself out.

namespace engine {
class Node;
struct Size;
}  // namespace engine

namespace WindowFollow {

void centred(engine::Node* layer, const engine::Size& window);

}  // namespace WindowFollow
