/*
 * Builds the path of a configuration file, hashing the name only when the encrypted form is asked
 * for.
 */
#include "data/ConfigFileName.h"

#include <md5.h>

#include <cstdint>

std::string ConfigFileName::hashedName(const std::string& plainName) {
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, reinterpret_cast<const uint8_t*>(plainName.data()), plainName.size());
    uint8_t digest[MD5_DIGEST_LENGTH];
    MD5Final(digest, &context);

    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * MD5_DIGEST_LENGTH);
    for (uint8_t byte : digest) {
        // The high half of the byte goes first, so 0x4f becomes "4f".
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 0x0f]);
    }
    return hex;
}

std::string ConfigFileName::path(const std::string& directory, const std::string& plainName, bool encrypted) {
    // No separator is inserted, so a non-empty directory has to bring its own trailing slash.
    return directory + (encrypted ? hashedName(plainName) : plainName);
}
