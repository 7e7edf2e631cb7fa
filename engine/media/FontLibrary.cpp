/*
 * Turns a font name and pixel size into an open SDL_ttf font through two caches: one from name to
 * face file, one from name and size to open handle. Failures are cached as well, so a missing face
 * or a file that does not open is not tried again on each label. The search for a face has two
 * forms, one for Emscripten and one using fontconfig. The library owns the handles, so a pointer
 * from font() must not be used after clear().
 */
#include "media/FontLibrary.h"

#include <SDL_ttf.h>

#include <cstdio>

#include "base/AppDescription.h"
#include "base/Log.h"
#ifdef __EMSCRIPTEN__
#include "store/FileUtils.h"
#else
#include <fontconfig/fontconfig.h>
#endif

namespace engine {

FontLibrary& FontLibrary::instance() {
    static FontLibrary library;
    return library;
}

// The resolved faces stay, so a later font() call reopens the file without a new search.
void FontLibrary::clear() {
    for (auto& entry : m_fonts)
        if (entry.second) TTF_CloseFont(entry.second);
    m_fonts.clear();
}

#ifdef __EMSCRIPTEN__
// A page has no fontconfig and no system fonts: the site ships one Chinese face, cut down to the
// characters the game writes, under the asset root, as fonts/NAME-cjk.otf.
namespace {
std::string webFontPath() {
    return "fonts/" + AppDescription::current().name + "-cjk.otf";
}
}  // namespace

FontLibrary::~FontLibrary() {
    clear();
}

// The name is ignored: each one gets the shipped face, or an invalid face if the file is absent.
FontFace FontLibrary::findChineseFace(const std::string&) {
    FontFace face;
    if (FileUtils::instance().exists(webFontPath()))
        face.file = FileUtils::instance().fullPath(webFontPath());
    return face;
}
#else
namespace {
// Glyphs a face must have to show the game's text: common Chinese characters and the
// full-width colon the captions use.
const FcChar32 kRequiredGlyphs[] = {0x4E2D, 0x6587, 0x91D1, 0x5E01, 0xFF1A};
}  // namespace

// Each search leaves an entry in m_faces, even a failed one, and clear() does not touch that map,
// so a non-empty map tells that fontconfig was started.
FontLibrary::~FontLibrary() {
    clear();
    // Fontconfig keeps its parsed configuration until told otherwise.
    if (!m_faces.empty()) FcFini();
}

FontFace FontLibrary::findChineseFace(const std::string& fontName) {
    FontFace face;
    if (!FcInit()) return face;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(fontName.c_str()));
    if (!pattern) return face;
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcCharSet* wanted = FcCharSetCreate();
    for (FcChar32 c : kRequiredGlyphs) FcCharSetAddChar(wanted, c);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // The pattern only ranks the fonts, nearest first, and does not filter them, so the loop tests
    // the glyphs itself and stops at the first face that has them all.
    FcFontSet* candidates = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    for (int i = 0; candidates && i < candidates->nfont && !face.valid(); ++i) {
        FcPattern* candidate = candidates->fonts[i];
        FcCharSet* charset = nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetCharSet(candidate, FC_CHARSET, 0, &charset) != FcResultMatch ||
            FcPatternGetString(candidate, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        bool coversAll = true;
        for (FcChar32 c : kRequiredGlyphs) coversAll = coversAll && FcCharSetHasChar(charset, c);
        if (!coversAll) continue;
        FcPatternGetInteger(candidate, FC_INDEX, 0, &index);
        // The string belongs to the candidate, so it is copied before the font set is destroyed.
        face.file = reinterpret_cast<const char*>(file);
        face.index = index;
    }
    if (candidates) FcFontSetDestroy(candidates);
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return face;
}
#endif

// The reference stays good while other names are added, because map elements do not move.
const FontFace& FontLibrary::resolve(const std::string& fontName) {
    auto found = m_faces.find(fontName);
    if (found != m_faces.end()) return found->second;
    FontFace face = findChineseFace(fontName);
    // Either font fault is said once: text stays undrawn whatever the face or size.
    if (!face.valid()) {
        Log::warnOnce("font",
                      "no installed font covers Simplified Chinese (asked for \"%s\"); text is not drawn",
                      fontName.c_str());
    }
    return m_faces[fontName] = face;
}

TTF_Font* FontLibrary::font(const std::string& fontName, int pixelSize) {
    // Clamped before the key is made, so sizes 0 and -3 share the entry of size 1.
    if (pixelSize < 1) pixelSize = 1;
    const auto key = std::make_pair(fontName, pixelSize);
    auto found = m_fonts.find(key);
    if (found != m_fonts.end()) return found->second;
    TTF_Font* opened = nullptr;
    const FontFace& face = resolve(fontName);
    if (face.valid()) {
        // A failed start leaves m_ttfReady false, so the next uncached name or size tries again.
        if (!m_ttfReady) m_ttfReady = TTF_WasInit() || TTF_Init() == 0;
        if (m_ttfReady) opened = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
        if (!opened) {
            Log::warnOnce("font", "font \"%s\" (face %d) does not open: %s; text is not drawn",
                          face.file.c_str(), face.index, TTF_GetError());
        }
    }
    m_fonts[key] = opened;
    return opened;
}

}  // namespace engine
