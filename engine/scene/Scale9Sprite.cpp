#include "scene/Scale9Sprite.h"

#include <algorithm>

#include "base/Create.h"
#include "base/InspectWriter.h"
#include "media/TextureCache.h"
#include "render/Renderer.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create(const std::string& imagePath) {
    return create(imagePath, Rect(), Rect());
}

Scale9Sprite* Scale9Sprite::create(const std::string& imagePath, const Rect& rect) {
    return create(imagePath, rect, Rect());
}

Scale9Sprite* Scale9Sprite::createWithCapInsets(const std::string& imagePath, const Rect& capInsets) {
    return create(imagePath, Rect(), capInsets);
}

Scale9Sprite* Scale9Sprite::create(const std::string& imagePath, const Rect& rect, const Rect& capInsets) {
    return autoreleaseIfInit(new Scale9Sprite(), &Scale9Sprite::initWithFile, imagePath, rect, capInsets);
}

bool Scale9Sprite::initWithFile(const std::string& imagePath, const Rect& rect, const Rect& capInsets) {
    if (!Node::init()) return false;
    m_texture = TextureCache::instance().addImage(imagePath);
    if (!m_texture) return false;
    m_imagePath = imagePath;
    const Size points = m_texture->getContentSize();
    const Rect whole(0, 0, points.width, points.height);
    // A region that is empty or reaches outside the image falls back to the whole image.
    const bool inside = rect.size.width > 0 && rect.size.height > 0 && rect.minX() >= 0 && rect.minY() >= 0 &&
                        rect.maxX() <= whole.maxX() && rect.maxY() <= whole.maxY();
    m_rect = inside ? rect : whole;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(m_rect.size);
    setCapInsets(capInsets);
    return true;
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    m_capInsets = capInsets;
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& toWorld) {
    if (!m_texture) return;
    const float rw = m_rect.size.width, rh = m_rect.size.height;
    Rect cap = m_capInsets;
    if (cap.size.width <= 0 || cap.size.height <= 0) cap = Rect(rw / 3, rh / 3, rw / 3, rh / 3);
    // Image-space slice edges (x from the left, y from the top of the region).
    const float sx[4] = {0, std::clamp(cap.minX(), 0.f, rw), std::clamp(cap.maxX(), 0.f, rw), rw};
    const float sy[4] = {0, std::clamp(cap.minY(), 0.f, rh), std::clamp(cap.maxY(), 0.f, rh), rh};

    const Size& size = getContentSize();
    // Node-space edges (x from the left, y from the bottom): caps keep their size unless the
    // content is too small for them.
    auto edges = [](float total, float capLow, float capHigh, float out[4]) {
        float scale = 1.f;
        if (capLow + capHigh > total && capLow + capHigh > 0) scale = total / (capLow + capHigh);
        out[0] = 0;
        out[1] = capLow * scale;
        out[2] = total - capHigh * scale;
        out[3] = total;
    };
    float nx[4], ny[4];
    edges(size.width, sx[1], rw - sx[2], nx);
    // The top cap in the image is the top cap on screen: node y runs the other way.
    float nyTop[4];
    edges(size.height, sy[1], rh - sy[2], nyTop);
    for (int i = 0; i < 4; ++i) ny[i] = size.height - nyTop[i];

    // Regions and caps are in the picture's points, so a 2x picture slices where its 1x twin does.
    const float tw = m_texture->getContentSize().width;
    const float th = m_texture->getContentSize().height;
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    for (int row = 0; row < 3; ++row) {      // from the top of the image
        for (int col = 0; col < 3; ++col) {  // from the left
            if (nx[col + 1] <= nx[col] || ny[row] <= ny[row + 1]) continue;
            const float u0 = (m_rect.minX() + sx[col]) / tw, u1 = (m_rect.minX() + sx[col + 1]) / tw;
            const float v0 = (m_rect.minY() + sy[row]) / th, v1 = (m_rect.minY() + sy[row + 1]) / th;
            const float x0 = nx[col], x1 = nx[col + 1];
            const float yTop = ny[row], yBottom = ny[row + 1];
            const Vertex quad[4] = {{toWorld.apply(Vec2(x0, yBottom)), color, Vec2(u0, v1)},
                                    {toWorld.apply(Vec2(x1, yBottom)), color, Vec2(u1, v1)},
                                    {toWorld.apply(Vec2(x0, yTop)), color, Vec2(u0, v0)},
                                    {toWorld.apply(Vec2(x1, yTop)), color, Vec2(u1, v0)}};
            renderer.drawQuad(m_texture.get(), quad);
        }
    }
}

void Scale9Sprite::inspect(InspectWriter& writer) const {
    Node::inspect(writer);
    writer.field("image", m_imagePath);
}

}  // namespace engine
