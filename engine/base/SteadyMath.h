#pragma once
// sin, cos and acos that give the same float for the same float on every build: the desktop's C
// library and the browser build's differ in the last bit for some arguments, and a bit in an
// angle grows into a different battle, so a replay made on one would not play back on the
// other. Computed in double with only + - * / and sqrt (exact in IEEE arithmetic everywhere)
// from the series, then rounded to float: nearly always the correctly rounded value.

namespace engine {

class SteadyMath {
public:
    static float sin(float radians);
    static float cos(float radians);
    // Of a value clamped to [-1, 1]; in [0, pi].
    static float acos(float value);
};

}  // namespace engine
