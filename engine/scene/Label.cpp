#include "scene/Label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "base/Create.h"
#include "base/InspectWriter.h"
#include "base/Log.h"
#include "core/Director.h"
#include "media/FontLibrary.h"

namespace engine {

namespace {

// Rounds to the nearest pixel: 12.5 points at scale 1.5 is 18.75 and gives 19. The floor of 1
// keeps a tiny size from becoming 0.
int pixelSizeFor(float fontSize, float scale) {
    return std::max(1, static_cast<int>(std::lround(fontSize * scale)));
}

int wrappedAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_LEFT;
    }
}

// The text as white glyphs on transparent pixels, wrapped at `wrapPixels` (0: only at "\n").
// Null for empty text or when there is no font.
SDL_Surface* renderText(TTF_Font* font, const std::string& text, int wrapPixels, TextAlign align) {
    if (!font || text.empty()) return nullptr;
    // The font object stores the alignment, so it is set before each render; otherwise the text
    // would take whatever the last user of that font chose.
    TTF_SetFontWrappedAlign(font, wrappedAlign(align));
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                          static_cast<Uint32>(std::max(0, wrapPixels)));
}

// Puts the text into a transparent surface of the area's size, top-aligned, cutting the rest.
SDL_Surface* fitToArea(SDL_Surface* text, int areaW, int areaH) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, areaW), std::max(1, areaH), 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    // If no surface can be made, the uncut text is handed back. Otherwise the text is freed below,
    // so the caller must go on with the returned pointer alone.
    if (!out) return text;
    SDL_FillRect(out, nullptr, 0);
    if (text) {
        // Copies the alpha as it is. Blending onto the zeroed surface would multiply the white by
        // its alpha and darken the glyph edges.
        SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_NONE);
        SDL_Rect src{0, 0, std::min(text->w, out->w), std::min(text->h, out->h)};
        SDL_BlitSurface(text, &src, out, nullptr);
        SDL_FreeSurface(text);
    }
    return out;
}

// The first character of text the font has no glyph for (0 when it has them all); a missing
// glyph draws as an empty box, so the player sees a box where a word should be. Line breaks and
// malformed bytes are not characters to draw.
uint32_t firstMissingGlyph(TTF_Font* font, const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        if (length == 0 || i + length > text.size()) return 0;
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += static_cast<size_t>(length);
        if (code < 0x20) continue;
        if (!TTF_GlyphIsProvided32(font, code)) return code;
    }
    return 0;
}

}  // namespace

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextAlign::Left);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize, const Size& area,
                     TextAlign align) {
    return autoreleaseIfInit(new Label(), &Label::initWithText, text, fontName, fontSize, area, align);
}

bool Label::initWithText(const std::string& text, const std::string& fontName, float fontSize,
                         const Size& area, TextAlign align) {
    if (!Sprite::init()) return false;
    m_text = text;
    m_fontName = fontName;
    // NaN, infinite, zero and negative sizes fall back to 12 points.
    m_fontSize = (std::isfinite(fontSize) && fontSize > 0.f) ? fontSize : 12.f;
    m_area = Size(std::max(0.f, area.width), std::max(0.f, area.height));
    m_align = align;
    layout();
    return true;
}

void Label::prepareFont(const std::string& fontName, float fontSize) {
    const float size = (std::isfinite(fontSize) && fontSize > 0.f) ? fontSize : 12.f;
    float scale = Director::getInstance()->getScaleFactor();
    if (!(scale > 0.f)) scale = 1.f;
    FontLibrary::instance().font(fontName, pixelSizeFor(size, 1.f));
    FontLibrary::instance().font(fontName, pixelSizeFor(size, scale));
}

void Label::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    layout();
}

void Label::layout() {
    // The layout size comes from the text at one pixel per point, so screens lay out alike on
    // every window; the drawn glyphs come from the real pixel size.
    Size size;
    TTF_Font* designFont = FontLibrary::instance().font(m_fontName, pixelSizeFor(m_fontSize, 1.f));
    if (designFont && !m_text.empty()) {
        if (const uint32_t missing = firstMissingGlyph(designFont, m_text)) {
            Log::warnOnce("glyph " + m_fontName + " " + std::to_string(missing),
                          "font \"%s\" has no character U+%04X, drawn as a box in \"%s\"", m_fontName.c_str(),
                          static_cast<unsigned>(missing), m_text.c_str());
        }
        if (m_area.width <= 0.f && m_text.find('\n') == std::string::npos) {
            int w = 0, h = 0;
            if (TTF_SizeUTF8(designFont, m_text.c_str(), &w, &h) == 0) size = Size(float(w), float(h));
        } else if (SDL_Surface* s = renderText(designFont, m_text, int(std::lround(m_area.width)), m_align)) {
            size = Size(float(s->w), float(s->h));
            SDL_FreeSurface(s);
        }
    }
    if (m_area.width > 0.f) size = Size(m_area.width, m_area.height > 0.f ? m_area.height : size.height);
    setContentSize(size);
    // The glyphs are drawn when the label is next drawn (or its texture asked for): a label
    // whose text changes many times in a step, like the coin counter, renders once a frame.
    m_rasterScale = 0.f;
}

Texture* Label::getTexture() {
    rasteriseIfStale();
    return Sprite::getTexture();
}

void Label::rasteriseIfStale() {
    const float scale = Director::getInstance()->getScaleFactor();
    if (scale > 0.f ? scale != m_rasterScale : m_rasterScale == 0.f) rasterise(scale);
}

void Label::rasterise(float pixelsPerPoint) {
    // Written as a negated test so that NaN ends up as 1 too.
    if (!(pixelsPerPoint > 0.f)) pixelsPerPoint = 1.f;
    m_rasterScale = pixelsPerPoint;
    const Size content = getContentSize();
    TTF_Font* font = FontLibrary::instance().font(m_fontName, pixelSizeFor(m_fontSize, pixelsPerPoint));
    SDL_Surface* surface = renderText(font, m_text, int(std::lround(m_area.width * pixelsPerPoint)), m_align);
    if (m_area.width > 0.f && surface) {
        // With no fixed height the surface's own is used: 60 pixels at scale 2 are 30 points,
        // which turn back into 60 pixels below, so no line is cut.
        const float areaH = m_area.height > 0.f ? m_area.height : surface->h / pixelsPerPoint;
        surface = fitToArea(surface, int(std::lround(m_area.width * pixelsPerPoint)),
                            int(std::lround(areaH * pixelsPerPoint)));
    }
    Texture* texture = Texture::createWithSurface(surface, pixelsPerPoint);
    setTexture(texture);
    if (texture) {
        // The rect is in texture pixels, the content size in points as layout() left it.
        setTextureRect(Rect(0, 0, float(texture->pixelsWide()), float(texture->pixelsHigh())), false,
                       content);
    } else {
        setTextureRect(Rect(), false, content);
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& toWorld) {
    rasteriseIfStale();
    Sprite::draw(renderer, toWorld);
}

void Label::inspect(InspectWriter& writer) const {
    Sprite::inspect(writer);
    writer.field("text", m_text);
}

}  // namespace engine
