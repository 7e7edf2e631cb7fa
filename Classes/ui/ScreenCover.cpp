/*
 * Compares the picture's pixel shape with the window's, then either stretches it to fit exactly or
 * covers the window and centres the overflow.
 */
#include "ui/ScreenCover.h"

#include <cmath>

#include "scene/Sprite.h"

namespace ScreenCover {

bool fit(engine::Sprite* picture, const engine::Size& window) {
    if (!picture) return false;
    const engine::Size points = picture->getContentSize();
    picture->setAnchorPoint(engine::Vec2(0, 0));
    picture->setPosition(0, 0);
    // These sizes become divisors below; with a zero one the picture keeps its scale, and only its
    // anchor and position are set.
    if (points.width <= 0 || points.height <= 0 || window.width <= 0 || window.height <= 0) return false;
    // The shape the picture was drawn in is its pixels' (a wide variant has more pixels across
    // than its points say).
    float aspect = points.width / points.height;
    if (const engine::Texture* texture = picture->getTexture()) {
        if (texture->pixelsWide() > 0 && texture->pixelsHigh() > 0)
            aspect = static_cast<float>(texture->pixelsWide()) / static_cast<float>(texture->pixelsHigh());
    }
    const float windowAspect = window.width / window.height;
    if (std::fabs(windowAspect / aspect - 1.f) < kSameShape) {
        picture->setScaleX(window.width / points.width);
        picture->setScaleY(window.height / points.height);
        return false;
    }
    engine::Size drawn(window.width, window.width / aspect);
    // A 3:2 picture on a 1024 by 768 window: full width gives a height of about 683, too short, so
    // the height is matched instead, the width becomes 1152 and x is -64.
    if (drawn.height < window.height) drawn = engine::Size(window.height * aspect, window.height);
    picture->setScaleX(drawn.width / points.width);
    picture->setScaleY(drawn.height / points.height);
    picture->setPosition((window.width - drawn.width) / 2, (window.height - drawn.height) / 2);
    return true;
}

}  // namespace ScreenCover
