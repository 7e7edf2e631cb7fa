#pragma once

#include <string>
#include <vector>

namespace flak::sound {

// One note of a written part, in beats (quarter notes) from the part's start.
struct ScoreNote {
    double beat;
    double beats;
    int midi;  // -1 for a rest
};

// Parses a compact line of notes: tokens "PITCH:SIXTEENTHS", e.g. "A4:2 C#5:4 r:2 Bb3:8", where
// "r" is a rest (kept in the list with midi -1, so lengths count it). Parsing into a non-empty
// list appends after its end. Returns false and a message naming the bad token instead of guessing.
class Score {
public:
    static bool parse(const std::string& line, std::vector<ScoreNote>& notes, std::string& error);
    // "C4" -> 60, "F#3" -> 54, "Bb5" -> 82; -1 for anything else.
    static int pitch(const std::string& name);
    // Total length of a parsed line in beats.
    static double length(const std::vector<ScoreNote>& notes);
};

}  // namespace flak::sound
