#pragma once
// A named piece of a texture: the rectangle in image pixels (origin top-left, y down, as in the
// image file), whether it is stored rotated 90 degrees clockwise, and how the trimmed piece
// sits in the original picture (offset of its centre from the picture's centre, in points,
// y up; original size in points). A sprite showing the frame has the original size.

#include "base/Geometry.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "media/Texture.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // `rect` is the unrotated size at its place in the image; a rotated frame occupies
    // rect.size.height x rect.size.width pixels there. Without an original size the frame is
    // the rectangle in points (pixels over the texture's content scale). Null for a null texture.
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated = false,
                               const Vec2& offset = Vec2(), const Size& originalSize = Size());
    // The whole texture.
    static SpriteFrame* createWithTexture(Texture* texture);

    Texture* getTexture() const { return m_texture.get(); }
    // In the texture's pixels as it is now (a texture that took a denser variant's picture has
    // more of them; the piece is the same part of the picture).
    Rect getRect() const;
    bool isRotated() const { return m_rotated; }
    const Vec2& getOffset() const { return m_offset; }
    const Size& getOriginalSize() const { return m_originalSize; }

private:
    SpriteFrame() = default;

    RefPtr<Texture> m_texture;
    Rect m_rect;
    float m_rectScaleX = 1.f, m_rectScaleY = 1.f;  // the texture's content scale m_rect is in
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
};

}  // namespace engine
