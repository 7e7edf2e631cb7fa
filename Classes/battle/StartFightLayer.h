#pragma once
// The short screen between choosing a level and the battle: a looping loading animation over
// the darkened background, the fight's animation packs loaded one second in, and the battle
// opened one second after that through a 0.5 s fade; with the battle's files still arriving
// (the page), the animation runs until they are in and the second counts from there. It keeps
// its own copy of the level record, so the caller's may go away once scene() returns.

#include "data/CopterInfo.h"
#include "ui/GameLayer.h"

namespace engine {
class Scene;
}

class StartFightLayer : public GameLayer {
public:
    static constexpr float kLoadDelay = 1.0f;
    static constexpr float kStartDelay = 1.0f;
    static constexpr float kFadeSeconds = 0.5f;

    static engine::Scene* scene(const CopterInfo& copter);
    static StartFightLayer* create(const CopterInfo& copter);
    bool initLayer(const CopterInfo& copter);

    void onEnter() override;
    void onExit() override;

    // Waits, a frame at a time, for the battle's files (engine AssetArrival), then loads.
    void waitForFiles(float dt);

    // The loading, one piece a frame from here on (the battle's packs, then the faces of its
    // labels), so no frame carries all of it; the battle starts kStartDelay after it began.
    void loadingFightResource(float dt);
    // Loads the next piece; false once all are loaded (and the preloaded pictures installed).
    bool loadNextPiece();
    void loadPieceStep(float dt);
    void startFight(float dt);

    const CopterInfo& getCopterInfo() const { return m_copterInfo; }

    const char* className() const override { return "StartFightLayer"; }

protected:
    // The animation over a second background; the loading itself runs once, from onEnter.
    void buildContent() override;

private:
    StartFightLayer() = default;
    // Preloads the battle's pictures and starts the loading kLoadDelay from now.
    void beginLoading();

    CopterInfo m_copterInfo;
    std::size_t m_loadedPieces = 0;
};
