#pragma once
// A nine-slice sprite: the corners keep their size, the edges stretch along one axis and the
// middle along both when the content size changes. Cap insets are the middle (stretchable)
// rectangle, in the picture's points with the origin at the top-left of the sprite's region; a zero
// rectangle means the middle third each way. When the content is smaller than the two caps
// together, the caps shrink in proportion. Tinted by the node colour and opacity.

#include <string>

#include "base/RefPtr.h"
#include "core/Node.h"
#include "media/Texture.h"

namespace engine {

class Scale9Sprite : public Node {
public:
    // The whole image, middle third stretchable.
    static Scale9Sprite* create(const std::string& imagePath);
    // `rect`: the region of the image used (its points, top-left origin); middle third
    // stretchable.
    static Scale9Sprite* create(const std::string& imagePath, const Rect& rect);
    static Scale9Sprite* create(const std::string& imagePath, const Rect& rect, const Rect& capInsets);
    // The whole image with these cap insets.
    static Scale9Sprite* createWithCapInsets(const std::string& imagePath, const Rect& capInsets);

    bool initWithFile(const std::string& imagePath, const Rect& rect, const Rect& capInsets);

    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return m_capInsets; }
    // Content size before any stretching (the region's size).
    Size getOriginalSize() const { return m_rect.size; }

    void draw(Renderer& renderer, const AffineTransform& toWorld) override;
    const char* className() const override { return "Scale9Sprite"; }
    void inspect(InspectWriter& writer) const override;

private:
    Scale9Sprite() = default;

    RefPtr<Texture> m_texture;
    std::string m_imagePath;
    Rect m_rect;
    Rect m_capInsets;  // as given (zero = middle third)
};

}  // namespace engine
