#pragma once
// printf-style formatting into a std::string of any length.

#include <string>

namespace engine {
namespace StringUtils {

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace StringUtils
}  // namespace engine
