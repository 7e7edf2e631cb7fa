#pragma once
// A layer filled with one colour: an untextured quad of the content size (the window by
// default), drawn with the node colour and opacity (so FadeTo / TintTo work on it).

#include "base/Color.h"
#include "scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }
    void changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }
    void changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

    void draw(Renderer& renderer, const AffineTransform& toWorld) override;
    const char* className() const override { return "LayerColor"; }

protected:
    LayerColor() = default;
};

}  // namespace engine
