#include "media/ImageHeader.h"

#include <cstring>

namespace engine {

namespace {
long long bigEndian32(const uint8_t* p) {
    return (static_cast<long long>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}
}  // namespace

bool ImageHeader::pngSize(const uint8_t* bytes, size_t size, long long& width, long long& height) {
    // Signature, then the first chunk, which must be IHDR: length, type, width, height.
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 24 || std::memcmp(bytes, kSignature, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return false;
    width = bigEndian32(bytes + 16);
    height = bigEndian32(bytes + 20);
    return true;
}

}  // namespace engine
