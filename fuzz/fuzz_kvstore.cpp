// Profile file bytes -> decoder. Whatever decodes must re-encode to text that decodes to the
// same entries, or a save/load cycle would change the player's progress.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "store/ProfileFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::ProfileEntries;
    using engine::ProfileFormat;
    const std::string text(reinterpret_cast<const char*>(data), size);

    ProfileEntries entries;
    std::string error;
    if (!ProfileFormat::decode(text, entries, error)) {
        if (error.empty() || !entries.empty()) std::abort();
    } else {
        ProfileEntries again;
        if (!ProfileFormat::decode(ProfileFormat::encode(entries), again, error) || again != entries)
            std::abort();
    }

    // Any byte string must survive escaping.
    std::string raw;
    if (!ProfileFormat::unescape(ProfileFormat::escape(text), raw) || raw != text) std::abort();
    return 0;
}
