#pragma once
// The battle: one level's fight. The node tree owns the tank, the bullets and the enemies; the
// layer's lists retain them only while they take part in the fight. It is the one receiver of
// the combat messages: fired bullets are adopted at once, ended objects are collected in the
// removal lists and dropped at the start of the next frame, so no list changes while a step
// walks it. The live battle is published through shareInstance() from initLayer until it is
// destroyed.
//
// Movement is in points per frame; timed steps count seconds of the fixed frame clock.

#include <vector>

#include "app/GameLayer.h"
#include "base/RefArray.h"
#include "combat/GameReceiver.h"
#include "data/CopterInfo.h"
#include "data/EnemyInfo.h"

namespace engine {
class Label;
class Scene;
class Touch;
}  // namespace engine
class PlaneFighter;

class GameFightLayer : public GameLayer, public GameReceiver {
public:
    static constexpr int kModalDialogTag = 102;
    static constexpr int kBossTag = 1000;
    static constexpr int kBandFirstTag = 11;  // band b uses tags 11 + 10b and 12 + 10b
    static constexpr int kTankBulletZOrder = 3;
    static constexpr int kTankZOrder = 4;
    static constexpr int kEnemyBulletZOrder = 5;
    static constexpr float kTankRowY = 100.f;
    static constexpr int kMaxDriveStep = 7;

    ~GameFightLayer() override;

    static engine::Scene* scene(const CopterInfo& copter);
    static GameFightLayer* create(const CopterInfo& copter);
    // The live battle, or null.
    static GameFightLayer* shareInstance();
    // The animation packs the fight uses, in loading order: loaded by the loading screen,
    // freed when the battle leaves the stage.
    static const std::vector<const char*>& battlePacks();

    bool initLayer(const CopterInfo& copter);
    void onEnter() override;
    void onExit() override;

    void onReceive(int code, void* payload, int size) override;

    // Freezing pauses the steps and actions of this layer and of its direct children only;
    // a dialog added afterwards keeps running.
    void pauseAllChildrenActionAndSchedule();
    void resumeAllChildrenActionAndSchedule();
    // Opens the pause menu unless a modal dialog (tag 102) is already up.
    void stopGameCallfun();
    void setIsAttacting() { m_bInvincible = !m_bInvincible; }
    // The tank has arrived: touches and the per-frame steps start.
    void callfun();

    // The frame step: the tank fires, last frame's removals are applied, the bomb count shown.
    void update(float dt) override;
    void updatePlanePosition(float dt);
    void moveMap(float dt);
    void updateShooterAngel(float dt);

    void createBg();
    engine::Node* createBgNode(const char* image, int band);

    void refreshBossHpProgress();
    // The small explosion where something hit the tank (or reached the ground): played once
    // at the node's position, then removed.
    void tankHittedEffect(engine::Node* node);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;

    PlaneFighter* getTank() const { return m_pTank; }
    bool hasEnemy(const engine::Node* node) const { return m_pEnemies.contains(node); }
    // Whether node is one of this layer's direct children; node is compared, never read.
    bool hasChild(const engine::Node* node) const;
    // A uniformly drawn member of the enemy list, or null (drawing nothing) when it is empty.
    engine::Node* pickRandomEnemy();
    const engine::Vec2& getTouchPoint() const { return m_touchPoint; }
    int getMultiple() const { return m_nMultiple; }
    bool isTrial() const { return m_bTrial; }
    int getMaxHp() const { return m_nMaxHp; }

    engine::RefArray<engine::Ref>& getTankBullets() { return m_pTankBullets; }
    engine::RefArray<engine::Ref>& getEnemyBullets() { return m_pEnemyBullets; }
    engine::RefArray<engine::Ref>& getEnemies() { return m_pEnemies; }
    const engine::RefArray<engine::Ref>& getTankBulletsToRemove() const { return m_pTankBulletsToRemove; }
    const engine::RefArray<engine::Ref>& getEnemyBulletsToRemove() const { return m_pEnemyBulletsToRemove; }
    const engine::RefArray<engine::Ref>& getEnemiesToRemove() const { return m_pEnemiesToRemove; }

    const char* className() const override { return "GameFightLayer"; }

private:
    GameFightLayer();

    // Aim of the tank at the touch point, radians from straight up, clockwise.
    float aimAngle() const;
    void setUpTrialTank();
    void forget(void* payload, int size, engine::RefArray<engine::Ref>& removals);
    void adoptBullets(void* payload, int zOrder, engine::RefArray<engine::Ref>& list, bool fadeIn);
    static void applyRemovals(engine::RefArray<engine::Ref>& list, engine::RefArray<engine::Ref>& removals);
    void scrollBand(int band, int speed);

    int m_nPassId = 0;
    int m_nCopyId = 0;
    std::vector<int> m_vPlanes;
    int m_nBossId = 0;
    int m_nSceneId = 0;
    std::vector<EnemyInfo> m_vEnemyInfos;
    int m_nMultiple = 1;
    bool m_bTrial = false;
    PlaneFighter* m_pTank = nullptr;
    engine::RefArray<engine::Ref> m_pTankBullets;
    engine::RefArray<engine::Ref> m_pEnemyBullets;
    engine::RefArray<engine::Ref> m_pTankBulletsToRemove;
    engine::RefArray<engine::Ref> m_pEnemyBulletsToRemove;
    engine::RefArray<engine::Ref> m_pEnemies;
    engine::RefArray<engine::Ref> m_pEnemiesToRemove;
    engine::RefArray<engine::Ref> m_pDrops;
    engine::Vec2 m_touchPoint;
    int m_nBgSpeed0 = 0;
    int m_nBgSpeed1 = 2;
    int m_nBgSpeed2 = 3;
    engine::Label* m_pBoombLabel = nullptr;
    bool m_bInvincible = false;
    int m_nMaxHp = 0;
    engine::Node* m_pBossHpBar = nullptr;
    int m_nBossMaxHp = 0;

    static GameFightLayer* m_pInstance;
};
