#pragma once
// The shortest decimal text that reads back as the same float (or double), laid out as
// std::to_chars lays it out without a format: fixed or scientific, whichever is shorter, fixed
// on a tie; a whole number too large for the shortest digits is written out in full. Built on
// printf and strtod, which are exact in both C libraries, for the browser build, whose C++
// library has no floating-point to_chars: the desktop prints with to_chars, the page with this,
// and both print every number the same (tested against to_chars).

#include <string>

namespace engine {

class ShortestDecimal {
public:
    // Finite values only (the caller writes NaN and infinities its own way).
    static std::string of(float value);
    static std::string of(double value);
};

}  // namespace engine
