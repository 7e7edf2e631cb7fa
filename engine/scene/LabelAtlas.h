#pragma once
// A label drawn from a character-map image: character c is the cell at index (c - startChar) of
// a grid of itemWidth x itemHeight cells, counted left to right, then top to bottom. Characters
// outside the map leave a blank cell. Item sizes and the content size (characters x itemWidth,
// itemHeight) are points; a 2x map has twice the pixels per cell. Tinted by the node colour and opacity.

#include <string>

#include "base/RefPtr.h"
#include "core/Node.h"
#include "media/Texture.h"

namespace engine {

class LabelAtlas : public Node {
public:
    // Null when the image is missing or the item size is not positive.
    static LabelAtlas* create(const std::string& text, const std::string& charMapImage, unsigned itemWidth,
                              unsigned itemHeight, unsigned startChar);
    bool initWithString(const std::string& text, const std::string& charMapImage, unsigned itemWidth,
                        unsigned itemHeight, unsigned startChar);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }

    void draw(Renderer& renderer, const AffineTransform& toWorld) override;
    const char* className() const override { return "LabelAtlas"; }
    void inspect(InspectWriter& writer) const override;

private:
    LabelAtlas() = default;

    RefPtr<Texture> m_texture;
    std::string m_imagePath;
    std::string m_text;
    unsigned m_itemWidth = 0;
    unsigned m_itemHeight = 0;
    unsigned m_startChar = 0;
};

}  // namespace engine
