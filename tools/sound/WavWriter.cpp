/*
 * Builds a whole 16-bit PCM WAV file in memory and then writes it to disk in one go. The sizes are
 * worked out from the clip first because the header, which precedes the samples, has to state
 * them. Samples follow interleaved by channel, with dither added before rounding.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "Noise.h"

namespace flak::sound {
namespace {

// WAV numbers are little-endian; pushing the low byte first gives that order on any host.
void putU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    putU16(out, value & 0xffff);
    putU16(out, value >> 16);
}

// Copies exactly four characters, so the tag must have at least that many; the terminator is left
// out.
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WavWriter::write(const AudioClip& clip, const std::string& path, std::string& error) {
    const std::uint32_t channels = static_cast<std::uint32_t>(clip.channels());
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.frames() * channels * 2);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    putTag(bytes, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36.
    putU32(bytes, 36 + dataBytes);
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    putU32(bytes, 16);
    putU16(bytes, 1);  // integer PCM
    putU16(bytes, channels);
    putU32(bytes, kSampleRate);
    putU32(bytes, kSampleRate * channels * 2);
    putU16(bytes, channels * 2);
    putU16(bytes, 16);
    putTag(bytes, "data");
    putU32(bytes, dataBytes);

    Noise dither(0x5eed);
    for (std::size_t i = 0; i < clip.frames(); ++i) {
        for (std::uint32_t c = 0; c < channels; ++c) {
            // The difference of two uniform draws is triangular noise within one step either way,
            // which turns rounding error on quiet tails into steady hiss instead of distortion.
            const double tpdf = (dither.unit() - dither.unit());
            const double scaled = clip.channel(static_cast<int>(c))[i] * 32767.0 + tpdf;
            // Dither can lift a full-scale sample past the range; unclamped, 32767.9 would round
            // to 32768 and wrap to -32768, a loud click.
            const long value = std::lround(std::clamp(scaled, -32768.0, 32767.0));
            putU16(bytes,
                   static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(value))));
        }
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot open " + path + " for writing";
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        error = "failed writing " + path;
        return false;
    }
    return true;
}

}  // namespace flak::sound
