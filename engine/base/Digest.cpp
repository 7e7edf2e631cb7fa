/*
 * Folds bytes into a running 64-bit hash and prints it as fixed-width hex. Adding "ab" and then
 * "c" gives the same digest as adding "abc".
 */
#include "base/Digest.h"

#include <cstdio>

namespace engine {

void Digest::add(const std::string& bytes) {
    // Unsigned, so bytes above 127 are not sign-extended into the upper bits of the hash.
    for (unsigned char c : bytes) {
        m_hash ^= c;
        m_hash *= 1099511628211ull;
    }
}

std::string Digest::hex() const {
    // Sixteen digits plus the terminating null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(m_hash));
    return text;
}

std::string Digest::hexOf(const std::string& bytes) {
    Digest d;
    d.add(bytes);
    return d.hex();
}

}  // namespace engine
