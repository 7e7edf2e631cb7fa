/*
 * Turns a whitespace-separated line of note tokens into timed notes. A beat cursor starts at the
 * end of whatever the list already holds; each token's name goes through the pitch lookup unless
 * it is a rest, and the cursor then moves on by the token's length. Tokens accepted before a bad
 * one stay in the list when parsing fails.
 */
#include "Score.h"

#include <cctype>
#include <sstream>

namespace flak::sound {

int Score::pitch(const std::string& name) {
    if (name.empty()) return -1;
    static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int semitone = kSteps[letter - 'A'];
    std::size_t at = 1;
    if (at < name.size() && (name[at] == '#' || name[at] == 'b')) {
        semitone += name[at] == '#' ? 1 : -1;
        ++at;
    }
    // Exactly one digit must remain, so "C", "C10" and "C-1" are all rejected; the size test comes
    // first and keeps the index in range.
    if (at + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) return -1;
    const int octave = name[at] - '0';
    // F#3 gives 12 * (3 + 1) + 6 = 54. An accidental may cross the octave line: Cb4 gives 60 - 1 =
    // 59.
    return 12 * (octave + 1) + semitone;
}

bool Score::parse(const std::string& line, std::vector<ScoreNote>& notes, std::string& error) {
    std::istringstream tokens(line);
    std::string token;
    double beat = notes.empty() ? 0.0 : length(notes);
    while (tokens >> token) {
        const std::size_t colon = token.find(':');
        int sixteenths = 0;
        if (colon != std::string::npos) {
            try {
                std::size_t used = 0;
                sixteenths = std::stoi(token.substr(colon + 1), &used);
                // stoi stops at the first character it can't use, so "4x" would pass as 4.
                // Anything left over sets the length to 0, which the check below rejects.
                if (used != token.size() - colon - 1) sixteenths = 0;
            } catch (...) {
                sixteenths = 0;
            }
        }
        if (sixteenths <= 0) {
            error = "bad length in note token '" + token + "'";
            return false;
        }
        const std::string name = token.substr(0, colon);
        const double beats = sixteenths / 4.0;
        if (name != "r") {
            const int midi = pitch(name);
            if (midi < 0) {
                error = "bad pitch in note token '" + token + "'";
                return false;
            }
            notes.push_back({beat, beats, midi});
        } else {
            notes.push_back({beat, beats, -1});  // kept so length() counts trailing rests
        }
        beat += beats;
    }
    return true;
}

double Score::length(const std::vector<ScoreNote>& notes) {
    return notes.empty() ? 0.0 : notes.back().beat + notes.back().beats;
}

}  // namespace flak::sound
