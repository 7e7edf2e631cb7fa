/*
 * Splits text at a separator and converts the pieces to integers. No piece is dropped, so n
 * separators give n + 1 pieces, and an empty piece becomes 0 in a number list.
 */
#include "data/StringSplit.h"

#include <cctype>
#include <climits>

std::vector<std::string> getSubStringFromString(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == separator) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // The rest after the last separator is added even when empty: "1_2_" gives "1", "2" and "".
    pieces.push_back(text.substr(start));
    return pieces;
}

std::vector<std::string> getSubStringFromString(const std::string& text, const std::string& separator) {
    // Only the first character of the separator counts; an empty one leaves the text whole.
    if (separator.empty()) return {text};
    return getSubStringFromString(text, separator[0]);
}

int atoiValue(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at each digit keeps a long run of digits from overflowing. The cap is INT_MAX +
        // 1, not INT_MAX, because that is the magnitude of INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// "1_2_3" gives 1, 2, 3, while an empty text gives one 0 rather than an empty list.
std::vector<int> parseIntList(const std::string& text) {
    std::vector<int> numbers;
    for (const std::string& piece : getSubStringFromString(text, '_')) numbers.push_back(atoiValue(piece));
    return numbers;
}
