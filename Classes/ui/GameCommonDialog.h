#pragma once
// The large framed window of the hangar screens (938 x 465). It is created one window height
// above its place and, on entering the stage, builds its frame and title tab and drops into
// view with a bounce, resting at (W / 2, H / 2 + 30) after 0.7 s. It takes no touches.
// The title tab exists only while the dialog is on the stage; setTitle() before that does
// nothing.

#include "scene/Layer.h"

namespace engine {
class Sprite;
}

class GameCommonDialog : public engine::Layer {
public:
    static GameCommonDialog* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setTitle(const char* image);
    engine::Sprite* getTitleHolder() const { return m_pTitleHolder; }

    const char* className() const override { return "GameCommonDialog"; }

private:
    engine::Sprite* m_pTitleHolder = nullptr;
};
