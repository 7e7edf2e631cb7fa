#pragma once
// Splitting of the "_"-separated number lists used by the configuration tables and the owned
// equipment list, and the C atoi conversion of each piece.

#include <string>
#include <vector>

// Splits at every occurrence of the separator. Always yields one piece more than there are
// separators: "" gives {""}, "1__2" gives {"1", "", "2"}.
std::vector<std::string> getSubStringFromString(const std::string& text, char separator);
// The same with the first character of the separator string ("_"); an empty separator splits
// nothing and yields the text itself.
std::vector<std::string> getSubStringFromString(const std::string& text, const std::string& separator);

// The atoi rule: leading white space, optional sign, decimal digits up to the first other
// character; 0 when there are none. Out-of-range values saturate instead of overflowing.
int atoiValue(const std::string& text);

// Splits at '_' and converts each piece with atoiValue.
std::vector<int> parseIntList(const std::string& text);
