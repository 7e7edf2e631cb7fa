#pragma once
// The battle: one level's fight. The node tree owns the tank, the bullets and the enemies; the
// roster (BattleRoster) lists who takes part in the fight and retains them only while they do.
// The battle is the one receiver of the combat messages and hands them to the roster: fired
// bullets are adopted at once, ended objects are collected and dropped at the start of the next
// frame, so no list changes while a step walks it. The live battle is published through
// shareInstance() from initLayer until it is destroyed.
//
// Movement is in points per frame; timed steps count seconds of the fixed frame clock.
//
// The implementation is split by concern: GameFightLayer.cpp (set-up, control, frame loop,
// freezing, the victory), GameFightLayerWaves.cpp (waves, level clock, boss arrival, progress),
// GameFightLayerDamage.cpp (the tank's HP, deaths, coins, pickups), GameFightLayerHud.cpp
// (display, bombs, combos) and the pieces that hold their own state: BattleRoster (the lists),
// BattleHud, BattleWaves, BattleHits (the collision passes) and BattleRampage. Tests and tools
// reach a piece through its accessor (roster(), hud(), hits(), waves(), rampage()).

#include <vector>

#include "actions/BezierTo.h"
#include "base/CurrentInstance.h"
#include "battle/BattleHits.h"
#include "battle/BattleHud.h"
#include "battle/BattleRampage.h"
#include "battle/BattleRoster.h"
#include "battle/BattleWaves.h"
#include "battle/FightHost.h"
#include "battle/HitResponder.h"
#include "combat/Battlefield.h"
#include "combat/CombatCodes.h"
#include "data/CopterInfo.h"
#include "data/EnemyInfo.h"
#include "ui/GameLayer.h"

#include "ui/UIButtonObject.h"

namespace engine {
class FiniteTimeAction;
class Scene;
class Touch;
}  // namespace engine
class EnemyFighter;
class PlaneFighter;

class GameFightLayer : public GameLayer,
                       public Battlefield,
                       public HitResponder,
                       public FightHost,
                       public engine::CurrentInstance<GameFightLayer> {
public:
    static constexpr int kModalDialogTag = 102;
    static constexpr int kBossTag = BattleWaves::kBossTag;
    static constexpr int kBandFirstTag = 11;  // band b uses tags 11 + 10b and 12 + 10b
    static constexpr int kUILayerTag = BattleHud::kLayerTag;
    static constexpr int kComboTag = BattleHud::kComboTag;
    static constexpr int kTrudgeDimmerTag = BattleRampage::kDimmerTag;
    static constexpr int kTrudgeBannerTag = BattleRampage::kBannerTag;
    static constexpr int kBossWarningTag = BattleHud::kBossWarningTag;  // on the display layer
    static constexpr int kShakeActionTag = 1;  // the screen shake, an action of the battle layer
    static constexpr int kEnemyZOrder = BattleRoster::kEnemyZOrder;
    static constexpr int kTankBulletZOrder = BattleRoster::kTankBulletZOrder;
    static constexpr int kTankZOrder = 4;
    static constexpr int kEnemyBulletZOrder = BattleRoster::kEnemyBulletZOrder;
    static constexpr int kEffectZOrder = BattleHits::kSparkZOrder;
    static constexpr int kSpeedLineZOrder = BattleRampage::kSpeedLineZOrder;
    static constexpr int kUILayerZOrder = BattleHud::kLayerZOrder;
    static constexpr int kDialogZOrder = 20;
    static constexpr float kTankRowY = ::kTankRowY;
    static constexpr int kMaxDriveStep = 7;
    static constexpr int kLevelSeconds = BattleWaves::kLevelSeconds;
    static constexpr int kBombPrice = 1000;
    static constexpr int kMaxDrops = 5;
    // Button ids on the display.
    static constexpr int kPauseButtonId = BattleHud::kPauseButtonId;
    static constexpr int kBombButtonId = BattleHud::kBombButtonId;

    ~GameFightLayer() override;

    static engine::Scene* scene(const CopterInfo& copter);
    static GameFightLayer* create(const CopterInfo& copter);
    // The live battle, or null.
    static GameFightLayer* shareInstance() { return current(); }
    // The animation packs the fight uses, in loading order: loaded by the loading screen,
    // freed when the battle leaves the stage.
    static const std::vector<const char*>& battlePacks();

    bool initLayer(const CopterInfo& copter);
    void onEnter() override;
    void onExit() override;

    void onReceive(int code, void* payload, int size) override;

    // Freezing pauses the steps and actions of this layer and of its direct children only, plus
    // the boss warning (it lives on the display but times the boss's arrival); a dialog added
    // afterwards keeps running. A running screen shake is ended at rest, so nothing is drawn
    // off-centre under the dialog.
    void pauseAllChildrenActionAndSchedule();
    void resumeAllChildrenActionAndSchedule();
    // Opens the pause menu unless a modal dialog (tag 102) is already up or the battle is not
    // on the stage.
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
    // Makes the bands again for the window, each as far along its scroll as it was.
    void relayoutBands();

    // --- waves, level clock and boss (BattleWaves, which owns their steps; progress in
    // GameFightLayerWaves.cpp). The forwards are the names tests and tools call. ---
    // A copy of the first record of that type and id; an empty record (id -1) when none.
    EnemyInfo getEnemyInfo(int type, int id) const;
    // (Re)starts the waves: one enemy every 0.8 s; while they run this changes nothing.
    void createEnemy() { m_waves.startSpawning(); }
    void updateEnemy(float) { m_waves.spawn(); }
    // The level clock, every 1.0 s: 60 ticks of waves, then waits for an empty sky.
    void updateTimeProgress(float) { m_waves.tick(); }
    void timeOverCallFun() { m_waves.warn(); }
    void bossComeCallFun() { m_waves.bossCome(); }
    void createBoss() { m_waves.createBoss(); }
    void refreshBossHpProgress() override { m_waves.refreshBossBar(); }
    // Moves the profile's progress on when the finished level is the current one.
    void refreshCopter();
    // Coins in the boss's shower for a level; campaigns past the table use its last row.
    static int bossCoinCount(int copyId, int passId);

    // --- hits (BattleHits, which owns its step), damage and destruction (GameFightLayerDamage.cpp) ---
    void hitFun(float) { m_hits.run(); }
    void enemyDieCallFun(EnemyFighter* enemy) override;
    void enemyBoombEffect(const char* animation, const engine::Vec2& point);
    // The small explosion where something hit the tank (or reached the ground): played once
    // at the node's position, then removed.
    void tankHittedEffect(engine::Node* node) override;
    void bossBoombEffect();
    // The boss's coin shower: `coins` coins burst from `at` over twice `width`, then fly to
    // the gold icon one after another.
    void showerCoins(const engine::Vec2& at, float width, int coins);
    void tankHitCallFun() override;
    // Changes the tank's HP by delta (clamped to 0..full); the bar follows at once, the HP
    // itself 0.1 s later, and at 0 the defeat dialog opens.
    void updateTankHp(int delta) override;
    void refreshTankBlood(engine::Node* node, int hp);
    void setTankBlood(int hp);
    void runShakeAction();
    void dropGoods(engine::Node* node);
    void tankGetBuff(int kind) override;
    void tankShieldTimeOverCallFun();
    void getGoldCallFun();

    // --- display (BattleHud), bombs, combos (GameFightLayerHud.cpp) ---
    void initUILayer();
    void combSprite();
    void refreshComb();
    // A kill counts for the combo; from the second kill of a run the counter shows.
    void countComboKill() override;
    void menuCallfunc(engine::Ref* sender, ControlEvent event = kControlEventTouchUpInside);
    void boombCallFun();
    void buyBoombCallBack(engine::Ref* sender, ControlEvent event = kControlEventTouchUpInside);
    void cancelBuyBoomb(engine::Ref* sender, ControlEvent event = kControlEventTouchUpInside);
    // Rampage (BattleRampage, which owns its step): short forwards, kept as the callbacks the
    // fight names.
    void beginTrudge() { m_rampage.begin(); }
    void endTrudge() { m_rampage.end(); }
    void removeTrudgeSprite() { m_rampage.removeSprites(); }
    void createTrudgeEnemy(float) { m_rampage.spawn(); }

    // The victory: the gold is credited, the victory dialog and the card reward open.
    void fightSuccess();
    // FightHost: the frame step and the hits stop (the boss falls, or the sky is clear for its
    // warning), and run again when the boss comes in, with the tank's drive; a level with no
    // boss to field is won at once.
    void stopFightSteps() override;
    void resumeFightSteps() override;
    void winWithoutBoss() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    // Keys and pads: the held directions steer (read each frame), the bomb and pause keys press
    // the display's buttons as a tap would. Arrows never move a focus in the fight.
    bool onControlAction(engine::ControlAction action, bool pressed) override;
    bool holdsDirections() const override { return true; }

    PlaneFighter* getTank() const override { return m_pTank; }
    bool hasEnemy(const engine::Node* node) const override;
    // Whether node is one of this layer's direct children; node is compared, never read.
    bool hasChild(const engine::Node* node) const override;
    // A uniformly drawn member of the enemy list, or null (drawing nothing) when it is empty.
    engine::Node* pickRandomEnemy() override;
    // Where the tank drives and aims: the last touch.
    const engine::Vec2& getTouchPoint() const { return m_touchPoint; }
    int getMultiple() const override { return m_nMultiple; }
    bool isTrial() const { return m_bTrial; }
    int getMaxHp() const { return m_nMaxHp; }
    int getGold() const { return m_nGold; }
    int getComboCount() const { return m_nComboCount; }
    int getDropCount() const { return m_nDropCount; }
    bool isInvincible() const override { return m_bInvincible; }
    int getPassId() const { return m_nPassId; }
    int getCopyId() const { return m_nCopyId; }

    // The pieces of the fight: who takes part, the display, the collision passes, the waves and
    // the rampage.
    BattleRoster& roster() { return m_roster; }
    const BattleRoster& roster() const { return m_roster; }
    BattleHud& hud() { return m_hud; }
    const BattleHud& hud() const { return m_hud; }
    BattleHits& hits() { return m_hits; }
    const BattleHits& hits() const { return m_hits; }
    const BattleWaves& waves() const { return m_waves; }
    const BattleRampage& rampage() const { return m_rampage; }

    const char* className() const override { return "GameFightLayer"; }

protected:
    // The window changed mid-fight: the field takes its width, the bands, the display and the
    // dialogs follow, the tank stays inside; nothing of the fight itself changes.
    void layoutForWindow(const engine::Size& window) override;

private:
    GameFightLayer();

    // Aim of the tank at the touch point, radians from straight up, clockwise.
    float aimAngle() const;
    // First-play hooks: the trial tank at set-up, and the end of the new state, run at the
    // victory and on every way out of the battle.
    void setUpTrialTank();
    void openFirstPlayGuide();
    void endTrial();
    // Plays an animation once at a point and removes it; a missing animation shows nothing.
    void playAnimationOnce(const char* animation, const engine::Vec2& point, float scale);
    // A coin that bursts along `burst` for burstSeconds (if positive), waits `wait` seconds (if
    // positive), flies to the gold icon, counts and goes.
    void flyCoin(engine::Node* coin, float wait, float burstSeconds = 0.f,
                 const engine::BezierConfig& burst = engine::BezierConfig());
    engine::Node* createCoin(const engine::Vec2& at);
    // The blinking boss warning on the display, or null.
    engine::Node* bossWarning() const;
    void scrollBand(int band, int speed);
    // The held keys or stick set where the tank drives and aims, before it moves.
    void steerByControls();

    int m_nPassId = 0;
    int m_nCopyId = 0;
    int m_nSceneId = 0;
    int m_nMultiple = 1;
    int m_nDropCount = 0;
    bool m_bTrial = false;
    PlaneFighter* m_pTank = nullptr;
    BattleRoster m_roster{*this, *this};
    engine::Vec2 m_touchPoint;
    bool m_bSteeredByControls = false;  // the touch point follows the keys, not a finger
    int m_nGold = 0;
    int m_nComboCount = 0;
    bool m_bInvincible = false;
    int m_nMaxHp = 0;
    // The defeat dialog opens once, however many hits reach 0 HP.
    bool m_bDefeated = false;
    BattleHud m_hud;
    BattleHits m_hits{m_roster, *this, *this};
    BattleWaves m_waves{*this, m_roster, m_hud, *this, *this};
    BattleRampage m_rampage{*this, m_roster, m_waves, *this, *this};
};
