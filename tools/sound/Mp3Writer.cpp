/*
 * Feeds a clip through LAME in chunks, collects the whole MP3 in memory and writes it to disk at
 * the end. Settings must be complete before lame_init_params, and the info tag is fetched only
 * after the flush. An encoding failure returns before the file is opened, so an existing file at
 * that path is not truncated.
 */
#include "Mp3Writer.h"

#include <lame/lame.h>

#include <fstream>
#include <memory>
#include <vector>

namespace flak::sound {
namespace {

// Lets the smart pointer close the encoder on the early error returns as well as on success.
struct LameDeleter {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

}  // namespace

bool Mp3Writer::write(const AudioClip& clip, int kbps, const std::string& path, std::string& error) {
    std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
    if (!lame) {
        error = "lame_init failed";
        return false;
    }
    lame_global_flags* gf = lame.get();
    lame_set_in_samplerate(gf, kSampleRate);
    // Equal input and output rates keep LAME from resampling the clip.
    lame_set_out_samplerate(gf, kSampleRate);
    lame_set_num_channels(gf, clip.channels());
    lame_set_mode(gf, clip.channels() == 2 ? JOINT_STEREO : MONO);
    lame_set_brate(gf, kbps);
    lame_set_VBR(gf, vbr_off);
    lame_set_quality(gf, 3);
    lame_set_bWriteVbrTag(gf, 1);
    if (lame_init_params(gf) < 0) {
        error = "lame_init_params rejected the settings";
        return false;
    }

    const std::vector<float>& left = clip.channel(0);
    // A mono clip passes its single channel twice, so both pointers are valid.
    const std::vector<float>& right = clip.channel(clip.channels() == 2 ? 1 : 0);
    std::vector<unsigned char> mp3;
    const std::size_t chunk = 8192;
    // LAME's worst case is 1.25 bytes per sample plus 7200, here 17440 bytes for a full chunk.
    std::vector<unsigned char> buffer(chunk * 5 / 4 + 7200);
    for (std::size_t at = 0; at < clip.frames(); at += chunk) {
        const int count = static_cast<int>(std::min(chunk, clip.frames() - at));
        const int written = lame_encode_buffer_ieee_float(gf, left.data() + at, right.data() + at, count,
                                                          buffer.data(), static_cast<int>(buffer.size()));
        if (written < 0) {
            error = "lame_encode_buffer_ieee_float failed (" + std::to_string(written) + ")";
            return false;
        }
        mp3.insert(mp3.end(), buffer.begin(), buffer.begin() + written);
    }
    // The encoder holds samples back until it can complete a frame; without the flush the clip's
    // end would be missing.
    const int flushed = lame_encode_flush(gf, buffer.data(), static_cast<int>(buffer.size()));
    if (flushed < 0) {
        error = "lame_encode_flush failed";
        return false;
    }
    mp3.insert(mp3.end(), buffer.begin(), buffer.begin() + flushed);

    // The first frame written was a placeholder; now that the stream is complete, LAME can fill
    // in the delay, padding and length it stands for.
    std::vector<unsigned char> tag(2880);
    const std::size_t tagSize = lame_get_lametag_frame(gf, tag.data(), tag.size());
    // A size above the tag buffer means the tag did not fit, and one above the stream would make
    // the copy below overrun it.
    if (tagSize == 0 || tagSize > tag.size() || tagSize > mp3.size()) {
        error = "lame produced no info tag";
        return false;
    }
    std::copy(tag.begin(), tag.begin() + static_cast<std::ptrdiff_t>(tagSize), mp3.begin());

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot open " + path + " for writing";
        return false;
    }
    file.write(reinterpret_cast<const char*>(mp3.data()), static_cast<std::streamsize>(mp3.size()));
    if (!file) {
        error = "failed writing " + path;
        return false;
    }
    return true;
}

}  // namespace flak::sound
