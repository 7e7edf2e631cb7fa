#pragma once
// The size an image file declares, read from its header without decoding it, so an image too
// large to hold can be refused before the decoder allocates its pixels. PNG only (every image
// the game ships); other formats are checked on the decoded surface instead.

#include <cstddef>
#include <cstdint>

namespace engine {

class ImageHeader {
public:
    // Images above this many pixels (64 MB of ARGB) are refused: the largest asset is a small
    // fraction of it.
    static constexpr long long kMaxPixels = 4096LL * 4096LL;

    // True, with the declared width and height, for bytes that start like a PNG file.
    static bool pngSize(const uint8_t* bytes, size_t size, long long& width, long long& height);
    static bool isTooLarge(long long width, long long height) {
        return width <= 0 || height <= 0 || width * height > kMaxPixels;
    }
};

}  // namespace engine
