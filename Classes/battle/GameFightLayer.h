#pragma once
// The battle: one level's fight, and the place that composes its pieces. The node tree owns the
// tank, the bullets and the enemies; the roster (BattleRoster) lists who takes part in the fight
// and retains them only while they do. The battle is the one receiver of the combat messages and
// hands them to the roster: fired bullets are adopted at once, ended objects are collected and
// dropped at the start of the next frame, so no list changes while a step walks it. The live
// battle is published through shareInstance() from initLayer until it is destroyed.
//
// Movement is in points per frame; timed steps count seconds of the fixed frame clock.
//
// The battle itself holds the set-up, the tank's drive and aim, the scrolling bands, freezing,
// the buttons and dialogs and the victory; each piece holds its own state and owns its own steps
// (keyed steps and actions on this layer, so freezing the battle holds them all): BattleRoster
// (the lists), BattleHud (the display), BattleWaves (waves, clock, boss and its bar), BattleHits
// (the collision passes), BattleDamage (what follows from a hit, the bomb), BattleRampage,
// BattleCoins and BattleEffects. A piece reaches the fight only through what it is handed and
// FightHost, which the battle implements. Tests and tools reach a piece through its accessor;
// the step and callback names below are one-line forwards kept for them.

#include <vector>

#include "actions/BezierTo.h"
#include "base/CurrentInstance.h"
#include "battle/BattleBossBar.h"
#include "battle/BattleCoins.h"
#include "battle/BattleDamage.h"
#include "battle/BattleEffects.h"
#include "battle/BattleHits.h"
#include "battle/BattleHud.h"
#include "battle/BattleRampage.h"
#include "battle/BattleRoster.h"
#include "battle/BattleWaves.h"
#include "battle/FightFreeze.h"
#include "battle/FightHost.h"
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
                       public FightHost,
                       public FightFreeze,
                       public engine::CurrentInstance<GameFightLayer> {
public:
    static constexpr int kModalDialogTag = 102;
    static constexpr int kBossTag = BattleWaves::kBossTag;
    static constexpr int kBandFirstTag = 11;  // band b uses tags 11 + 10b and 12 + 10b
    static constexpr int kUILayerTag = BattleHud::kLayerTag;
    static constexpr int kComboTag = BattleHud::kComboTag;
    static constexpr int kTrudgeDimmerTag = BattleRampage::kDimmerTag;
    static constexpr int kTrudgeBannerTag = BattleRampage::kBannerTag;
    static constexpr int kBossWarningTag = BattleHud::kBossWarningTag;      // on the display layer
    static constexpr int kShakeActionTag = BattleEffects::kShakeActionTag;  // an action of the battle layer
    static constexpr int kEnemyZOrder = BattleRoster::kEnemyZOrder;
    static constexpr int kTankBulletZOrder = BattleRoster::kTankBulletZOrder;
    static constexpr int kTankZOrder = 4;
    static constexpr int kEnemyBulletZOrder = BattleRoster::kEnemyBulletZOrder;
    static constexpr int kEffectZOrder = BattleEffects::kZOrder;
    static constexpr int kSpeedLineZOrder = BattleRampage::kSpeedLineZOrder;
    static constexpr int kUILayerZOrder = BattleHud::kLayerZOrder;
    static constexpr int kDialogZOrder = 20;
    static constexpr float kTankRowY = ::kTankRowY;
    static constexpr int kMaxDriveStep = 7;
    static constexpr int kLevelSeconds = BattleWaves::kLevelSeconds;
    static constexpr int kBombPrice = 1000;
    static constexpr int kMaxDrops = BattleDamage::kMaxDrops;
    // Button ids on the display.
    static constexpr int kPauseButtonId = BattleHud::kPauseButtonId;
    static constexpr int kBombButtonId = BattleHud::kBombButtonId;

    ~GameFightLayer() override;

    static engine::Scene* scene(const CopterInfo& copter);
    static GameFightLayer* create(const CopterInfo& copter);
    // The live battle, or null.
    static GameFightLayer* shareInstance() { return engine::CurrentInstance<GameFightLayer>::current(); }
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
    void pauseAllChildrenActionAndSchedule() override;
    void resumeAllChildrenActionAndSchedule() override;
    // Opens the pause menu unless a modal dialog (tag 102) is already up or the battle is not
    // on the stage.
    void stopGameCallfun();
    void setIsAttacting() { m_damage.toggleInvincible(); }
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

    // --- waves, level clock and boss (BattleWaves) ---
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
    void refreshBossHpProgress() override;
    // Moves the profile's progress on when the finished level is the current one.
    void refreshCopter();
    // Coins in the boss's shower for a level; campaigns past the table use its last row.
    static int bossCoinCount(int copyId, int passId) { return BattleCoins::bossCoinCount(copyId, passId); }

    // --- hits (BattleHits), what follows from them (BattleDamage), coins (BattleCoins) ---
    void hitFun(float) { m_hits.run(); }
    void enemyDieCallFun(EnemyFighter* enemy) { m_damage.enemyDieCallFun(enemy); }
    // The small explosion where something hit the tank (or reached the ground): played once
    // at the node's position, then removed.
    void tankHittedEffect(engine::Node* node) override { m_effects.tankHit(node); }
    void bossBoombEffect() { m_damage.bossBurst(); }
    // The boss's coin shower: `coins` coins burst from `at` over twice `width`, then fly to
    // the gold icon one after another.
    void showerCoins(const engine::Vec2& at, float width, int coins) { m_coins.shower(at, width, coins); }
    void tankHitCallFun() { m_damage.tankHitCallFun(); }
    // Changes the tank's HP by delta (clamped to 0..full); the bar follows at once, the HP
    // itself 0.1 s later, and at 0 the defeat dialog opens.
    void updateTankHp(int delta) { m_damage.updateTankHp(delta); }
    void refreshTankBlood(engine::Node*, int hp) { m_damage.refreshTankBlood(hp); }
    void runShakeAction() { m_effects.shake(); }
    void dropGoods(engine::Node* node) { m_damage.dropGoods(node); }
    void tankGetBuff(int kind) { m_damage.tankGetBuff(kind); }
    void getGoldCallFun() { m_coins.arrive(); }

    // --- display (BattleHud), its buttons, bombs, combos ---
    void initUILayer();
    // A kill counts for the combo; from the second kill of a run the counter shows.
    void countComboKill() { m_damage.countComboKill(); }
    void menuCallfunc(engine::Ref* sender, ControlEvent event = kControlEventTouchUpInside);
    void boombCallFun() { m_damage.bomb(); }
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
    void win() override { fightSuccess(); }
    // FightHost: the frame step and the hits stop (the boss falls, or the sky is clear for its
    // warning), and run again when the boss comes in, with the tank's drive; a level with no
    // boss to field is won at once.
    void stopFightSteps() override;
    void resumeFightSteps() override;
    void bossDown() override;
    void winWithoutBoss() override;
    void lose() override;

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
    int getMaxHp() const override { return m_nMaxHp; }
    int getGold() const { return m_coins.gold(); }
    int getComboCount() const { return m_damage.comboCount(); }
    int getDropCount() const { return m_damage.dropCount(); }
    bool isInvincible() const { return m_damage.isInvincible(); }
    int getPassId() const { return m_nPassId; }
    int getCopyId() const { return m_nCopyId; }

    // The pieces of the fight: who takes part, the display, the collision passes, what follows
    // from them, the waves, the rampage and the coins.
    BattleRoster& roster() { return m_roster; }
    const BattleRoster& roster() const { return m_roster; }
    BattleHud& hud() { return m_hud; }
    const BattleHud& hud() const { return m_hud; }
    BattleHits& hits() { return m_hits; }
    const BattleHits& hits() const { return m_hits; }
    const BattleDamage& damage() const { return m_damage; }
    const BattleCoins& coins() const { return m_coins; }
    const BattleBossBar& bossBar() const { return m_bossBar; }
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
    int m_nMaxHp = 0;
    BattleHud m_hud;
    BattleEffects m_effects{*this};
    BattleCoins m_coins{*this, m_hud};
    BattleBossBar m_bossBar{m_hud};
    BattleWaves m_waves{*this, m_roster, m_hud, m_bossBar, *this, *this};
    BattleRampage m_rampage{*this, m_roster, m_waves, *this, *this};
    BattleDamage m_damage{{*this, m_roster, m_hud, m_waves, m_rampage, m_coins, m_effects, *this}};
    BattleHits m_hits{m_roster, *this, m_damage};
};
