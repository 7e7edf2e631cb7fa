#pragma once
// What besides the code decides how a session plays: the packed configuration tables (every
// number of the game) and the sizes of the art (layouts, hit boxes). A recording names both,
// so a replay made with other tables or art is told apart from one that drifted. Captions and
// pixels do not count: redrawing a picture at the same size keeps old replays valid.

#include <string>

class ContentIdentity {
public:
    // "tables DIGEST art DIGEST" for the asset root now in use.
    static std::string current();

    // The two halves of current(): every file of the config directory by name and bytes; the
    // manifest's path, kind and size columns.
    static std::string tablesDigest(const std::string& configDirectory);
    static std::string artDigest(const std::string& manifestText);
};
