#pragma once
// The base of the dialogs that cover the whole window (the pause menu, the battle's results,
// the card reward, the first-play guide, tip dialogs): a black shade of opacity 125 behind what
// it shows, and every touch claimed and swallowed at the buttons' priority (-128) as the touch
// dispatcher's modal delegate. It registers when it enters the stage, before its buttons, so
// they are asked first and nothing below it is; the touches already held below are cancelled
// as it opens. While it is the top modal, the keyboard and pad focus moves only among its own
// buttons and only the control delegates inside it hear keys. It covers the window from the
// origin; what it shows and how it opens and closes are the dialog's own.

#include "scene/Layer.h"

namespace engine {
class LayerColor;
class Touch;
struct Size;
}  // namespace engine

class ModalLayer : public engine::Layer {
public:
    static constexpr int kShadeOpacity = 125;
    // How far a battle's dialog shades reach beyond the window: a shaking battle shows no
    // uncovered edge.
    static constexpr float kShakeMargin = 10.f;

    void registerWithTouchDispatcher() final;
    // Every touch that reaches the dialog is its own.
    bool onTouchBegan(engine::Touch*) final { return true; }

protected:
    // Sizes the layer to the window from the origin and turns its touch on; false when the
    // layer cannot be made.
    bool initModal();
    // Adds the shade at the back: the window's size plus margin points beyond each edge. Null
    // when it cannot be made; the dialog still swallows every touch.
    engine::LayerColor* addShade(const engine::Size& window, float margin = 0.f, int tag = kInvalidTag);
};
