/*
 * Makes frames and tells where their piece lies in the texture as it is now. create() keeps the
 * rectangle as given together with the texture's content scale at that moment, and getRect()
 * rescales it by the change since then, so a frame stays right after Texture::takePicture().
 */
#include "media/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    if (!texture) return nullptr;
    auto* frame = new SpriteFrame();
    frame->m_texture = texture;
    frame->m_rect = rect;
    frame->m_rectScaleX = texture->getContentScaleX();
    frame->m_rectScaleY = texture->getContentScaleY();
    frame->m_rotated = rotated;
    frame->m_offset = offset;
    // One side at zero is enough to fall back to the rectangle's size in points.
    frame->m_originalSize = (originalSize.width > 0.f && originalSize.height > 0.f)
                                ? originalSize
                                : Size(rect.size.width / texture->getContentScaleX(),
                                       rect.size.height / texture->getContentScaleY());
    frame->autorelease();
    return frame;
}

Rect SpriteFrame::getRect() const {
    // A piece named at scale 1 with x 10 and width 64 is at x 20 and 128 wide once the texture's
    // scale is 2.
    const float sx = m_texture->getContentScaleX() / m_rectScaleX;
    const float sy = m_texture->getContentScaleY() / m_rectScaleY;
    if (sx == 1.f && sy == 1.f) return m_rect;
    return Rect(m_rect.origin.x * sx, m_rect.origin.y * sy, m_rect.size.width * sx, m_rect.size.height * sy);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture) {
    if (!texture) return nullptr;
    return create(texture, Rect(0, 0, static_cast<float>(texture->pixelsWide()),
                                static_cast<float>(texture->pixelsHigh())));
}

}  // namespace engine
