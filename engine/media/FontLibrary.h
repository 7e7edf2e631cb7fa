#pragma once
// Fonts for labels. A logical name ("Helvetica" is all the game asks for) resolves through
// fontconfig to an installed face that really has Simplified Chinese glyphs (its charset is
// checked, not just its name); faces are opened once per pixel size and kept. When no such face
// exists it says so once and answers null, and labels draw nothing.

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct FontFace {
    std::string file;
    int index = 0;
    bool valid() const { return !file.empty(); }
};

class FontLibrary {
public:
    static FontLibrary& instance();

    // The face for a logical name (cached); invalid when none covers Chinese.
    const FontFace& resolve(const std::string& fontName);
    // The face opened at this pixel size (at least 1); null when there is none.
    TTF_Font* font(const std::string& fontName, int pixelSize);
    void clear();

private:
    FontLibrary() = default;
    ~FontLibrary();
    static FontFace findChineseFace(const std::string& fontName);

    std::map<std::string, FontFace> m_faces;
    std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
    bool m_ttfReady = false;
};

}  // namespace engine
