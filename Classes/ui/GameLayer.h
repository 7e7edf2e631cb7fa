#pragma once
// Base of the full-screen screens: the darkened background, the back-key exit prompt and the
// static popMessage() through which any code shows a transient message.
//
// init() is the common screen initialisation: it adds the background and makes this layer the
// newest screen (the target of popMessage when no battle is live). The battle skips it by
// initialising engine::Layer directly. The newest-screen pointer never dangles: a screen that
// is destroyed while it is the newest clears it.
// Leaving the stage removes every child with cleanup.

#include "scene/Layer.h"
#include "ui/UIButtonObject.h"

class GameLayer : public engine::Layer {
public:
    static constexpr int kExitPromptTag = 1546;
    static constexpr int kTopZOrder = 2147483647;

    GameLayer();
    ~GameLayer() override;

    bool init() override;
    void onExit() override;
    void keyBackClicked() override;

    void confirmBtnCallBack(engine::Ref* sender, ControlEvent event = kControlEventTouchUpInside);
    void cancelBtnCallBack(engine::Ref* sender, ControlEvent event = kControlEventTouchUpInside);

    // Shows text as a fading message on the live battle, else on the newest screen; with
    // neither (or no text) nothing is shown.
    static void popMessage(const char* text);
    // The live battle sets itself here for as long as it lives: popMessage shows on it first.
    static void setMessageHost(GameLayer* host);
    // The screen popMessage falls back to; null when there is none.
    static GameLayer* currentLayer();

    const char* className() const override { return "GameLayer"; }

protected:
    // Adds the common background at z 0, stretched over the layer's content size and darkened,
    // and returns the node it sits on (a plain node when the image is missing) so that what
    // rides on it takes its scaling.
    engine::Node* addDarkenedBackground();
};
