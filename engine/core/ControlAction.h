#pragma once
// What a key or a pad control means to the game: the same things a finger does (drive, fire,
// set off a bomb, pause, press the button in focus) plus moving the focus. ControlInput turns
// keys and pads into these in one table; nothing else reads the keyboard or the pad.

namespace engine {

enum class ControlAction { Left, Right, Up, Down, Next, Confirm, Fire, Bomb, Pause, Back };

const char* controlActionName(ControlAction action);

}  // namespace engine
