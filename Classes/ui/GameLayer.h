#pragma once
// Base of the full-screen screens: the darkened background, the back-key exit prompt and the
// static popMessage() through which any code shows a transient message.
//
// init() is the common screen initialisation: it adds the background and makes this layer the
// newest screen (the target of popMessage when no battle is live). The battle skips it by
// initialising engine::Layer directly. The newest-screen pointer never dangles: a screen that
// is destroyed while it is the newest clears it.
// Leaving the stage removes every child with cleanup.
//
// Every shape of window: a screen builds what it shows in buildContent(), from the window size,
// when it enters the stage. When the window changes while it is on the stage, the base builds it
// again in place, the same way, with what the screen keeps in its members (the tank in view,
// the selection) and without replaying its entrance or restarting what loops (the rebuilt
// content's animations take up where the old content's stood, engine::ActionTimes); the overlays at the top
// z-order (the exit prompt, messages) stay and lay themselves out over the new window. A new screen gets this
// by building in buildContent().

#include <cstdint>

#include "scene/Layer.h"
#include "ui/UIButtonObject.h"

class GameLayer : public engine::Layer {
public:
    static constexpr int kExitPromptTag = 1546;
    static constexpr int kTopZOrder = 2147483647;

    GameLayer();
    ~GameLayer() override;

    bool init() override;
    // Enters the stage and builds the content (buildContent).
    void onEnter() override;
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
    // What the screen shows, built from the window size (getContentSize() is the window); see
    // the top of this file. Runs after the layer has entered the stage.
    virtual void buildContent() {}
    // The window changed: the layer takes its size and, on the stage, builds its content again.
    void layoutForWindow(const engine::Size& window) override;
    // Adds the common background at z 0, stretched over the layer's content size and darkened,
    // and returns the node it sits on (a plain node when the image is missing) so that what
    // rides on it takes its scaling.
    engine::Node* addDarkenedBackground();

private:
    // Registers every touch handler of node's subtree again, in drawing order (newest last).
    static void registerTouchesAgain(engine::Node* node);

    bool m_bCommonBackground = false;  // the common initialisation added the background
    uint64_t m_nEnteredFrame = 0;      // the director's frame count when it entered the stage
};
