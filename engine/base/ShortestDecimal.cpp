#include "base/ShortestDecimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

bool readsBack(const std::string& text, float value) {
    return std::strtof(text.c_str(), nullptr) == value;
}

bool readsBack(const std::string& text, double value) {
    return std::strtod(text.c_str(), nullptr) == value;
}

// value = 0.digits * 10^(exponent + 1): "d.ddd" times 10^exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;

    std::string scientific() const {
        std::string text = digits.substr(0, 1);
        if (digits.size() > 1) text += "." + digits.substr(1);
        char tail[16];
        std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+',
                      exponent < 0 ? -exponent : exponent);
        return text + tail;
    }
};

// The correctly rounded `count` significant digits of a positive value.
Decimal rounded(double value, int count) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", count - 1, value);
    Decimal d;
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') d.digits += *p;
    d.exponent = std::atoi(p + 1);
    return d;
}

// The next decimal of as many digits up (+1) or down (-1) in the last place.
Decimal neighbour(Decimal d, int step) {
    int i = static_cast<int>(d.digits.size()) - 1;
    if (step > 0) {
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i < 0) {
            d.digits = "1" + d.digits.substr(0, d.digits.size() - 1);
            ++d.exponent;
        } else {
            ++d.digits[i];
        }
    } else {
        while (i >= 0 && d.digits[i] == '0') d.digits[i--] = '9';
        if (i == 0 && d.digits[0] == '1' && d.digits.size() > 1) {
            d.digits = d.digits.substr(1) + "9";
            --d.exponent;
        } else if (i >= 0) {
            --d.digits[i];
        }
    }
    return d;
}

template <typename T>
std::string shortest(T value, int maxDigits) {
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    const std::string sign = value < 0 ? "-" : "";
    const T magnitude = value < 0 ? -value : value;
    Decimal found;
    for (int count = 1; count <= maxDigits; ++count) {
        const Decimal nearest = rounded(magnitude, count);
        if (readsBack(nearest.scientific(), magnitude)) {
            found = nearest;
            break;
        }
        // Next to a power of two the value's lower gap is half its upper one: the nearest
        // decimal may fall just outside below while the one above reads back.
        const bool below =
            std::strtod(nearest.scientific().c_str(), nullptr) < static_cast<double>(magnitude);
        const Decimal other = neighbour(nearest, below ? 1 : -1);
        if (readsBack(other.scientific(), magnitude)) {
            found = other;
            break;
        }
    }
    if (found.digits.empty()) found = rounded(magnitude, maxDigits);
    const int count = static_cast<int>(found.digits.size());
    const int e = found.exponent;
    std::string fixed;
    if (e >= count - 1) {
        // A whole number: to_chars writes its exact value.
        char text[400];
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(magnitude));
        fixed = text;
    } else if (e >= 0) {
        fixed = found.digits.substr(0, e + 1) + "." + found.digits.substr(e + 1);
    } else {
        fixed = "0." + std::string(-e - 1, '0') + found.digits;
    }
    const std::string scientific = found.scientific();
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace

std::string ShortestDecimal::of(float value) {
    return shortest(value, 9);
}

std::string ShortestDecimal::of(double value) {
    return shortest(value, 17);
}

}  // namespace engine
