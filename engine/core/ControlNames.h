#pragma once
// The keys and gamepad controls the game knows, by the names SDL gives them (SDL_GetKeyName,
// SDL_GameControllerGetStringForButton / ForAxis), so scripts, recordings and the platform agree.
// Anything else on a keyboard or pad does not reach the game.

#include <string>

namespace engine {

enum class Key { Left, Right, Up, Down, A, D, W, S, B, P, Space, Return, Tab, Escape, Count };
enum class PadButton { A, B, X, Y, Back, Start, DpadLeft, DpadRight, DpadUp, DpadDown, Count };
enum class PadAxis { LeftX, LeftY, RightTrigger, Count };

// Axis values run over SDL's range.
constexpr int kPadAxisMin = -32768;
constexpr int kPadAxisMax = 32767;

const char* keyName(Key key);
const char* padButtonName(PadButton button);
const char* padAxisName(PadAxis axis);
// False when the name is not one of ours (exact spelling, as SDL writes it).
bool keyFromName(const std::string& name, Key& key);
bool padButtonFromName(const std::string& name, PadButton& button);
bool padAxisFromName(const std::string& name, PadAxis& axis);

}  // namespace engine
