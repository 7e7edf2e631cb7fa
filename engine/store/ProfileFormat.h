#pragma once
// Text encoding of the key-value store's file. One entry per line, a version header first and
// an entry-count trailer last, so a truncated or foreign file is detected instead of being
// half-loaded. Keys and string values are escaped, so any byte string round-trips. The header
// names the program (AppDescription), so a profile of one game is not read as another's.
//
//   NAME-profile 1
//   b G_new 1
//   i G_gold 250
//   s G_equipIds 1_2_3
//   end 3

#include <map>
#include <string>

namespace engine {

struct ProfileEntry {
    enum class Type { Bool, Int, String };
    Type type = Type::String;
    std::string text;  // canonical text: "0"/"1" for bools, decimal for ints, raw for strings

    bool operator==(const ProfileEntry& o) const { return type == o.type && text == o.text; }
};

using ProfileEntries = std::map<std::string, ProfileEntry>;

class ProfileFormat {
public:
    static std::string encode(const ProfileEntries& entries);
    // Replaces `out` with the file's entries. On failure returns false, leaves `out` empty and
    // says why in `error` (with the line number).
    static bool decode(const std::string& text, ProfileEntries& out, std::string& error);

    static std::string escape(const std::string& raw);
    static bool unescape(const std::string& escaped, std::string& raw);
    // Strict decimal int: optional '-', digits only, in range.
    static bool parseInt(const std::string& text, int& value);
};

}  // namespace engine
