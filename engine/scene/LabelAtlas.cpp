/*
 * Draws a string by cutting one cell per byte out of a grid image and submitting a textured quad
 * for each. initWithString() loads the map through the texture cache and stores the cell size
 * before it calls setString(), which needs that size to set the content size. draw() works out the
 * cells afresh from the stored text, so a new string needs no other preparation.
 */
#include "scene/LabelAtlas.h"

#include "base/Create.h"
#include "base/InspectWriter.h"
#include "media/TextureCache.h"
#include "render/Renderer.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapImage, unsigned itemWidth,
                               unsigned itemHeight, unsigned startChar) {
    return autoreleaseIfInit(new LabelAtlas(), &LabelAtlas::initWithString, text, charMapImage, itemWidth,
                             itemHeight, startChar);
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapImage, unsigned itemWidth,
                                unsigned itemHeight, unsigned startChar) {
    // Zero item sizes are refused because draw() divides by them.
    if (!Node::init() || itemWidth == 0 || itemHeight == 0) return false;
    m_texture = TextureCache::instance().addImage(charMapImage);
    if (!m_texture) return false;
    m_imagePath = charMapImage;
    m_itemWidth = itemWidth;
    m_itemHeight = itemHeight;
    m_startChar = startChar;
    m_text.clear();
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    m_text = text;
    // Blank cells count as well: "12:30" with items 10 wide is 50 wide. A multi-byte UTF-8
    // character takes one cell per byte.
    setContentSize(Size(static_cast<float>(m_text.size() * m_itemWidth), static_cast<float>(m_itemHeight)));
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& toWorld) {
    if (!m_texture) return;
    // Cells are counted in the map's points, so a 2x map cuts the glyphs its 1x twin does.
    const float tw = m_texture->getContentSize().width;
    const float th = m_texture->getContentSize().height;
    // The 0.5 rounds before the whole-number division: a width of 119.9 with items 12 wide gives
    // 10 columns, not 9.
    const unsigned columns = static_cast<unsigned>(tw + 0.5f) / m_itemWidth;
    const unsigned rows = static_cast<unsigned>(th + 0.5f) / m_itemHeight;
    if (columns == 0 || rows == 0) return;
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    const float w = static_cast<float>(m_itemWidth);
    const float h = static_cast<float>(m_itemHeight);
    for (std::size_t i = 0; i < m_text.size(); ++i) {
        // Where char is signed, a byte above 127 would otherwise turn into a huge number.
        const unsigned c = static_cast<unsigned char>(m_text[i]);
        // A skipped byte still leaves its gap, since x comes from i and not from the number of
        // quads drawn.
        if (c < m_startChar || c - m_startChar >= columns * rows) continue;
        const unsigned index = c - m_startChar;
        // With 5 columns, index 7 is column 2 of row 1, both counted from 0.
        const float u0 = (index % columns) * w / tw, u1 = u0 + w / tw;
        const float v0 = (index / columns) * h / th, v1 = v0 + h / th;
        const float x0 = i * w, x1 = x0 + w;
        // v grows downwards in the image, so the bottom corners take v1 and the top ones v0.
        const Vertex quad[4] = {{toWorld.apply(Vec2(x0, 0)), color, Vec2(u0, v1)},
                                {toWorld.apply(Vec2(x1, 0)), color, Vec2(u1, v1)},
                                {toWorld.apply(Vec2(x0, h)), color, Vec2(u0, v0)},
                                {toWorld.apply(Vec2(x1, h)), color, Vec2(u1, v0)}};
        renderer.drawQuad(m_texture.get(), quad);
    }
}

void LabelAtlas::inspect(InspectWriter& writer) const {
    Node::inspect(writer);
    writer.field("image", m_imagePath);
    writer.field("text", m_text);
}

}  // namespace engine
