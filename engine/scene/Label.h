#pragma once
// A text label drawn with SDL_ttf: UTF-8 text, white glyphs tinted by the node colour. The
// content size is known as soon as the text is set and does not depend on the window: it is
// the text's extent at the font size rounded to whole points (or the fixed area, when one is
// given). The glyphs are rasterised at the real pixel size (font size x the director's scale
// factor) so text stays crisp, when the label is drawn (once however often its text changed
// since), and again when that factor changes.
//
// "\n" starts a new line. A fixed-area label wraps within the area's width, aligns as asked
// (left for the game's dialogs) from the top, and cuts what does not fit; an area height of 0
// takes the text's height.

#include <string>

#include "scene/Sprite.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

class Label : public Sprite {
public:
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         const Size& area, TextAlign align = TextAlign::Left);

    bool initWithText(const std::string& text, const std::string& fontName, float fontSize, const Size& area,
                      TextAlign align);

    // Opens the faces a label of this font and size needs on this window (its layout size and
    // its drawn size) ahead of time: opening a face costs a millisecond or two, which a screen
    // that builds its labels in one frame otherwise pays there.
    static void prepareFont(const std::string& fontName, float fontSize);

    // Re-lays the text only when it changed.
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    float getFontSize() const { return m_fontSize; }
    const std::string& getFontName() const { return m_fontName; }

    // The glyphs for the current text, rendered first if they are not yet.
    Texture* getTexture();
    void draw(Renderer& renderer, const AffineTransform& toWorld) override;
    const char* className() const override { return "Label"; }
    void inspect(InspectWriter& writer) const override;

private:
    Label() = default;
    // Rasterises at `pixelsPerPoint` and sets the texture; the content size is set from the
    // window-independent layout.
    void layout();
    void rasterise(float pixelsPerPoint);
    void rasteriseIfStale();

    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 0.f;
    Size m_area;
    TextAlign m_align = TextAlign::Left;
    float m_rasterScale = 0.f;  // 0: not rasterised for the current text yet
};

}  // namespace engine
