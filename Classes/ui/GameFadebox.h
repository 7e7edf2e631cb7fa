#pragma once
// Transient one-line message: a box centred on the window that fades in (1 s), stays (2 s),
// fades out (1 s) and removes itself at 4 s. Any touch makes it vanish at once (priority
// -239, ahead of every button). A touch elsewhere removes it and passes on to the controls
// below; a touch on the box as drawn is kept, and the hidden box leaves when that touch ends.

#include "scene/Layer.h"

namespace engine {
class Label;
class Touch;
}  // namespace engine

class GameFadebox : public engine::Layer {
public:
    static constexpr int kTouchPriority = -239;

    static GameFadebox* create(const char* text, const char* fontName, float fontSize);

    // Makes the label and builds the box around it.
    virtual bool initWithString(const char* text, const char* fontName, float fontSize);
    // Box size follows the label: at least 240 x 100, else the label plus a 20/10 point margin.
    bool initWithLabel(engine::Label* label);
    // Removes the box from its parent, with cleanup.
    void remove();

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    const char* className() const override { return "GameFadebox"; }

protected:
    // Stays in the middle of the window.
    void layoutForWindow(const engine::Size& window) override;
};
