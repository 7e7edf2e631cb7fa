#pragma once
// A scene change through black: over the first half of the duration the old scene fades out to
// black, over the second half the new one fades in. The old scene leaves the stage (onExit,
// cleanup) at the half-way point and the new one enters there; at the end the director runs the
// new scene itself and calls its onEnterTransitionDidFinish(). Touches and the back key are
// blocked while the transition runs. The fade is a black quad drawn over the scene.

#include "base/RefPtr.h"
#include "core/Scene.h"

namespace engine {

class TransitionFade : public Scene {
public:
    // Null if scene is null. duration in seconds.
    static TransitionFade* create(float duration, Scene* scene);
    ~TransitionFade() override;

    Scene* getInScene() const { return m_inScene.get(); }
    Scene* getOutScene() const { return m_outScene.get(); }
    float getDuration() const { return m_duration; }
    // 0 at the start, 1 at the end.
    float getProgress() const;
    // Opacity of the black overlay, 0..255.
    uint8_t getOverlayOpacity() const;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    const char* className() const override { return "TransitionFade"; }

protected:
    // Both scenes follow the window, the one still to enter too; the black quad is drawn over
    // the window as it is.
    void layoutForWindow(const Size& window) override;

private:
    friend class Director;
    TransitionFade() = default;
    bool initWithDuration(float duration, Scene* scene);
    // The director hands over the scene being replaced (may be null).
    void setOutScene(Scene* outScene);
    void enterInScene();
    void exitOutScene();

    RefPtr<Scene> m_inScene;
    RefPtr<Scene> m_outScene;
    float m_duration = 0.f;
    unsigned m_totalFrames = 0;
    unsigned m_halfFrames = 0;
    unsigned m_frames = 0;
    bool m_outOnStage = false;
    bool m_inOnStage = false;
    bool m_finished = false;
};

}  // namespace engine
