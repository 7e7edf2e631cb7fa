/*
 * Fills a rectangle with one colour by submitting a single untextured quad. The colour given at
 * creation is split into the node's colour and opacity, and draw() puts it together again from the
 * displayed values, so changes to the node or a cascading parent show on the next draw.
 */
#include "scene/LayerColor.h"

#include "base/Create.h"
#include "core/Director.h"
#include "render/Renderer.h"

namespace engine {

LayerColor* LayerColor::create() {
    // Alpha 0: draw() submits nothing until the opacity is raised.
    return create(Color4B(0, 0, 0, 0));
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    // The lambda selects the overload; a plain pointer to initWithColor would be ambiguous.
    return autoreleaseIfInit(new LayerColor(),
                             [&](LayerColor* layer) { return layer->initWithColor(color, width, height); });
}

bool LayerColor::initWithColor(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Must follow Layer::init(), which sets the window's size.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& toWorld) {
    const Size& size = getContentSize();
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0 || size.width <= 0.f || size.height <= 0.f) return;
    const Color4B color(getDisplayedColor(), opacity);
    // Corners go in the order drawQuad() expects; texture coordinates stay default because there
    // is no texture.
    const Vertex quad[4] = {{toWorld.apply(Vec2(0, 0)), color, Vec2()},
                            {toWorld.apply(Vec2(size.width, 0)), color, Vec2()},
                            {toWorld.apply(Vec2(0, size.height)), color, Vec2()},
                            {toWorld.apply(Vec2(size.width, size.height)), color, Vec2()}};
    renderer.drawQuad(nullptr, quad);
}

}  // namespace engine
