#include "battle/GameFightLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "actions/Actions.h"
#include "animate/GameAnimatePacks.h"
#include "base/Create.h"
#include "base/Random.h"
#include "base/StringUtils.h"
#include "battle/FightDialog.h"
#include "battle/FightOverRewardLayer.h"
#include "battle/FightPauseLayer.h"
#include "battle/NewGuildLayer.h"
#include "combat/CombatCodes.h"
#include "combat/EnemyFighter.h"
#include "combat/GameBullet.h"
#include "combat/PlaneFighter.h"
#include "core/ControlInput.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "core/Touch.h"
#include "data/GameDataManager.h"
#include "data/XmlManager.h"
#include "platform/AudioEngine.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "ui/GameTipDialog.h"

namespace {
constexpr float kEntranceSeconds = 1.5f;
constexpr int kTrialTankId = 2;
constexpr int kTrialTankLevel = 3;
constexpr int kTrialHp = 100000;
constexpr int kTrialAttack = 300;
}  // namespace

// Full HP comes from the profile at construction; setUpTrialTank replaces it for the first battle.
GameFightLayer::GameFightLayer() : m_nMaxHp(GameDataManager::shareInstance()->getHp()) {}

GameFightLayer::~GameFightLayer() = default;

engine::Scene* GameFightLayer::scene(const CopterInfo& copter) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    // When the battle cannot be created the caller still gets a scene, an empty one.
    if (GameFightLayer* layer = create(copter)) scene->addChild(layer);
    return scene;
}

GameFightLayer* GameFightLayer::create(const CopterInfo& copter) {
    return engine::autoreleaseIfInit(new GameFightLayer(), &GameFightLayer::initLayer, copter);
}

const std::vector<const char*>& GameFightLayer::battlePacks() {
    static const std::vector<const char*> packs = {
        "effect/exp01.xml",
        "effect/exp02.xml",
        "effect/exp03.xml",
        "effect/exp04.xml",
        "effect/exp07.xml",
        "effect/bomb.xml",
        "effect/money.xml",
        "enemy/suicide_plain.xml",
        "bullet/light/light.xml",
        "bullet/light/light_02.xml",
        "enemy/boss01_bullet_light.xml",
        "enemy/boss02_bullet_light.xml",
        "enemy/boss03_light.xml",
    };
    return packs;
}

bool GameFightLayer::initLayer(const CopterInfo& copter) {
    // The battle draws its own background; the common screen set-up is skipped.
    if (!engine::Layer::init()) return false;
    // Keys and pads steer from the start; the tank follows them once it has arrived.
    setControlsEnabled(true);
    m_nPassId = copter.id;
    m_nCopyId = copter.copyId;
    m_waves.setLevel(copter.planes, copter.boss);
    m_nSceneId = copter.scene;
    m_nMultiple = copter.copyId * ((copter.id - 1) / 3 + 1);
    m_coins.setLevel(copter.copyId, copter.id);
    engine::CurrentInstance<GameFightLayer>::makeCurrent(this);
    FightFreeze::makeCurrent(this);
    setMessageHost(this);
    return true;
}

void GameFightLayer::onEnter() {
    GameLayer::onEnter();
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic("sound/zhandou.mp3", true);

    m_waves.setEnemyInfos(XmlManager::getEnemyInfo(true));
    createBg();
    initUILayer();

    GameDataManager* profile = GameDataManager::shareInstance();
    m_pTank = PlaneFighter::create(profile->getCurrentFightTank(), true);
    if (m_pTank) {
        m_pTank->setPosition(-50, kTankRowY);
        m_pTank->setReceiver(this);
        m_pTank->setBlood(m_nMaxHp);
        m_pTank->setAttact(profile->getTankAttact());
    }
    // The tank joins the stage further down, so the profile's tank can still be swapped for the
    // trial one here without ever being shown.
    if (profile->getIsNew()) setUpTrialTank();

    const engine::Size window = engine::Director::getInstance()->getWinSize();
    if (m_pTank) {
        addChild(m_pTank, kTankZOrder);
        // The steps and the waves hang on this sequence: callfun runs when the drive to the middle
        // ends, so nothing is scheduled by it during the entrance.
        m_pTank->runAction(engine::Sequence::create(
            engine::MoveTo::create(kEntranceSeconds, engine::Vec2(window.width * 0.5f, kTankRowY)),
            engine::CallFunc::create(this, callfunc_selector(GameFightLayer::callfun)), nullptr));
    }
    // The x matches the end of the entrance, so the tank stays where it arrived until the first
    // touch.
    m_touchPoint = engine::Vec2(window.width * 0.5f, window.height * 0.5f);
}

void GameFightLayer::setUpTrialTank() {
    // Set before the tank is created because the profile's level is changed even if creation
    // fails; endTrial must then still put it back.
    m_bTrial = true;
    GameDataManager::shareInstance()->setIntensifyValueWithEquipId(kTrialTankId, kTrialTankLevel);
    PlaneFighter* trial = PlaneFighter::create(kTrialTankId, true);
    if (!trial) return;
    m_pTank = trial;
    m_pTank->setPosition(-50, kTankRowY);
    m_pTank->setReceiver(this);
    m_pTank->setBlood(kTrialHp);
    m_pTank->setAttact(kTrialAttack);
    m_nMaxHp = kTrialHp;
}

void GameFightLayer::callfun() {
    // The layer's default registration: priority 0, swallowing.
    setTouchEnabled(true);
    // The frame step runs first in every frame, then the per-frame steps in this order.
    scheduleUpdate();
    schedule(schedule_selector(GameFightLayer::updatePlanePosition));
    schedule(schedule_selector(GameFightLayer::moveMap));
    m_waves.startClock();
    m_hits.start();
    schedule(schedule_selector(GameFightLayer::updateShooterAngel));
    m_waves.startSpawning();
    if (GameDataManager::shareInstance()->getIsNew()) openFirstPlayGuide();
}

void GameFightLayer::openFirstPlayGuide() {
    NewGuildLayer* guide = NewGuildLayer::create();
    // Freezing with no guide to lift it would leave the first battle stuck.
    if (!guide) return;
    pauseAllChildrenActionAndSchedule();
    // The modal tag also keeps stopGameCallfun from opening the pause menu over the guide.
    addChild(guide, kDialogZOrder, kModalDialogTag);
}

void GameFightLayer::endTrial() {
    // Leaving the first battle by any way ends the player's new state.
    GameDataManager* profile = GameDataManager::shareInstance();
    profile->setIntensifyValueWithEquipId(kTrialTankId, 1);
    profile->setIsNew(false);
    // With the flag cleared, onExit does not end the trial a second time after a victory.
    m_bTrial = false;
}

void GameFightLayer::fightSuccess() {
    GameDataManager* profile = GameDataManager::shareInstance();
    profile->changeGold(m_coins.gold());
    if (FightDialog* dialog = FightDialog::create(FIGHT_DIALOG_WIN, m_coins.gold()))
        addChild(dialog, kDialogZOrder, kModalDialogTag);
    // The cards come first; closing them uncovers the victory dialog.
    if (FightOverRewardLayer* reward = FightOverRewardLayer::create()) addChild(reward, kTopZOrder);
    if (profile->getIsNew()) endTrial();
}

void GameFightLayer::onExit() {
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic("sound/bg.mp3", true);
    // The director takes its running scene away before a shutdown's leave, while a scene
    // change keeps one running: quitting inside the first battle keeps the player new.
    const bool shuttingDown = engine::Director::getInstance()->getRunningScene() == nullptr;
    if (m_bTrial && !shuttingDown) endTrial();
    unscheduleUpdate();
    unscheduleAllSelectors();
    for (const char* pack : battlePacks()) GameAnimatePacks::freePack(pack);
    GameLayer::onExit();
    // The node tree owns the tank and this pointer does not retain it, so it is cleared once the
    // layer has left the stage.
    m_pTank = nullptr;
    m_hud.forget();
}

void GameFightLayer::stopFightSteps() {
    unscheduleUpdate();
    m_hits.stop();
}

void GameFightLayer::resumeFightSteps() {
    scheduleUpdate();
    schedule(schedule_selector(GameFightLayer::updatePlanePosition));
    m_hits.start();
}

void GameFightLayer::bossDown() {
    refreshCopter();
    stopFightSteps();
}

void GameFightLayer::winWithoutBoss() {
    refreshCopter();
    stopFightSteps();
    fightSuccess();
}

void GameFightLayer::lose() {
    pauseAllChildrenActionAndSchedule();
    if (FightDialog* dialog = FightDialog::create(FIGHT_DIALOG_LOSE, 0))
        addChild(dialog, kDialogZOrder, kModalDialogTag);
}

void GameFightLayer::refreshCopter() {
    GameDataManager* profile = GameDataManager::shareInstance();
    if (m_nPassId != profile->getCurrentPass() || m_nCopyId != profile->getCurrentCopy()) return;
    if (m_nPassId == GameDataManager::kPassesPerCopy) {
        profile->setCurrentCopy(m_nCopyId + 1);
        profile->setCurrentPass(1);
    } else {
        profile->setCurrentPass(m_nPassId + 1);
    }
}

void GameFightLayer::refreshBossHpProgress() {
    m_bossBar.refresh(dynamic_cast<EnemyFighter*>(getChildByTag(kBossTag)));
}

EnemyInfo GameFightLayer::getEnemyInfo(int type, int id) const {
    return m_waves.enemyInfo(type, id);
}

float GameFightLayer::aimAngle() const {
    if (!m_pTank) return 0.f;
    return GameBullet::aimAngle(m_pTank->getPosition(), m_touchPoint);
}

void GameFightLayer::update(float) {
    if (m_pTank) m_pTank->shoot(aimAngle());
    m_roster.applyRemovals();
    // The count is read from the profile in each frame, so a purchase or a use needs no refresh of
    // its own.
    if (m_hud.bombLabel()) {
        m_hud.bombLabel()->setString(
            engine::StringUtils::format("%d", GameDataManager::shareInstance()->getBoombNum()));
    }
}

void GameFightLayer::steerByControls() {
    const engine::ControlInput* controls = engine::Director::getInstance()->getControls();
    const float drive = controls->driveAxis();
    const float x = m_pTank->getPositionX();
    if (drive != 0.f || controls->fireHeld()) {
        // Keys drive to a point beside the tank, at a finger's full speed (a stick at its
        // share of it), and aim at the sky above that point.
        const float top = engine::Director::getInstance()->getWinSize().height;
        m_touchPoint = engine::Vec2(x + drive * kMaxDriveStep, top);
        m_bSteeredByControls = true;
    } else if (m_bSteeredByControls) {
        // Let go: the tank stops where it is.
        m_touchPoint.x = x;
        m_bSteeredByControls = false;
    }
}

bool GameFightLayer::onControlAction(engine::ControlAction action, bool pressed) {
    switch (action) {
        case engine::ControlAction::Left:
        case engine::ControlAction::Right:
        case engine::ControlAction::Up:
        case engine::ControlAction::Down:
        case engine::ControlAction::Fire:
            // Held keys are read each frame (steerByControls).
            return true;
        case engine::ControlAction::Bomb:
            if (pressed && m_hud.bombButton()) m_hud.bombButton()->activate();
            return true;
        case engine::ControlAction::Pause:
            if (pressed && m_hud.pauseButton()) m_hud.pauseButton()->activate();
            return true;
        default:
            return false;
    }
}

void GameFightLayer::updatePlanePosition(float) {
    if (!m_pTank) return;
    steerByControls();
    const float x = m_pTank->getPositionX();
    const int dx = static_cast<int>(m_touchPoint.x - x);
    if (dx == 0) return;
    const int step = std::min(std::abs(dx), kMaxDriveStep);
    m_pTank->setPositionX(x + (dx > 0 ? step : -step));
}

void GameFightLayer::updateShooterAngel(float) {
    if (!m_pTank || !m_pTank->getShooter()) return;
    // The aim is in radians and the rotation in degrees, both clockwise from straight up.
    m_pTank->getShooter()->setRotation(aimAngle() * 180 / kHalfTurn);
}

void GameFightLayer::createBg() {
    // Each band is two equal holders end to end, tagged 11 and 12, 21 and 22, 31 and 32;
    // scrollBand finds them by these tags. Scene 1 takes its first band from
    // scene/pk_background_01_01.png.
    for (int band = 0; band < 3; ++band) {
        const std::string image =
            engine::StringUtils::format("scene/pk_background_%02d_%02d.png", m_nSceneId, band + 1);
        engine::Node* first = createBgNode(image.c_str(), band);
        engine::Node* second = createBgNode(image.c_str(), band);
        first->setPosition(0, 0);
        addChild(first, 0, kBandFirstTag + 10 * band);
        second->setPosition(first->getContentSize().width, 0);
        addChild(second, 0, kBandFirstTag + 1 + 10 * band);
    }
}

engine::Node* GameFightLayer::createBgNode(const char* image, int band) {
    engine::Node* holder = engine::Node::create();
    const engine::Size window = getContentSize();
    engine::Size size;
    float scale = 1.f;
    for (int copy = 0; copy < 2; ++copy) {
        engine::Sprite* picture = engine::Sprite::create(image);
        // A missing picture leaves an empty band that does not scroll.
        if (!picture) return holder;
        size = picture->getContentSize();
        picture->setAnchorPoint(engine::Vec2(0, 0));
        if (band == 0 && size.height > 0) {
            // The sky fills the window's height; in a window taller than the picture (4:3,
            // portrait) it grows as much across, so nothing is drawn out of shape.
            const float tall = window.height / size.height;
            picture->setScaleY(tall);
            if (tall > 1.01f) {
                scale = tall;
                picture->setScaleX(tall);
            }
        }
        // The copies overlap by two points so no seam shows between them.
        picture->setPosition(copy == 0 ? 0 : size.width * scale - 2, 0);
        holder->addChild(picture);
    }
    holder->setContentSize(engine::Size(2 * size.width * scale - 4, size.height));
    return holder;
}

void GameFightLayer::layoutForWindow(const engine::Size& window) {
    setContentSize(window);
    // Off the stage nothing is built yet; entering builds it for this window.
    if (!isRunning()) return;
    relayoutBands();
    m_hud.followWindow(window);
    // The tank stays in the field and drives toward a point inside it.
    m_touchPoint.x = std::clamp(m_touchPoint.x, 0.f, window.width);
    m_touchPoint.y = std::clamp(m_touchPoint.y, 0.f, window.height);
    if (m_pTank && m_pTank->getPositionX() > window.width) m_pTank->setPositionX(window.width);
}

void GameFightLayer::relayoutBands() {
    // The bands are made again for the window (the pictures drawn for its shape), each as far
    // along its scroll as it was.
    for (int band = 0; band < 3; ++band) {
        const int firstTag = kBandFirstTag + 10 * band;
        engine::Node* first = getChildByTag(firstTag);
        engine::Node* second = getChildByTag(firstTag + 1);
        float scrolled = 0;
        if (first && first->getContentSize().width > 0)
            scrolled = std::fmod(-first->getPositionX(), first->getContentSize().width);
        if (first) removeChild(first, true);
        if (second) removeChild(second, true);
        const std::string image =
            engine::StringUtils::format("scene/pk_background_%02d_%02d.png", m_nSceneId, band + 1);
        engine::Node* newFirst = createBgNode(image.c_str(), band);
        engine::Node* newSecond = createBgNode(image.c_str(), band);
        const float width = newFirst->getContentSize().width;
        if (width > 0) scrolled = std::fmod(scrolled + width, width);
        newFirst->setPosition(-scrolled, 0);
        newSecond->setPosition(width - scrolled, 0);
        addChild(newFirst, 0, firstTag);
        addChild(newSecond, 0, firstTag + 1);
    }
}

void GameFightLayer::moveMap(float) {
    for (int band = 0; band < 3; ++band) scrollBand(band, m_rampage.bandSpeed(band));
}

void GameFightLayer::scrollBand(int band, int speed) {
    engine::Node* nodes[2] = {getChildByTag(kBandFirstTag + 10 * band),
                              getChildByTag(kBandFirstTag + 1 + 10 * band)};
    // Both holders move before either is checked, because the jump below relies on the partner's
    // new place.
    for (engine::Node* node : nodes) {
        if (node) node->setPosition(node->getPositionX() - speed, 0);
    }
    for (engine::Node* node : nodes) {
        if (!node) continue;
        const float width = node->getContentSize().width;
        if (width <= 0) continue;
        // The right edge is also where the partner begins. With width 1996 and holders at -2000
        // and -4, edge is -4 and the first jumps to 1992, exactly the partner's right end.
        const int edge = static_cast<int>(node->getPositionX() + width);
        // Slid off the left: jump to just behind the partner.
        if (edge < 1) node->setPosition(width + edge, 0);
    }
}

void GameFightLayer::onReceive(int code, void* payload, int size) {
    m_roster.receive(code, payload, size);
}

void GameFightLayer::pauseAllChildrenActionAndSchedule() {
    m_effects.stopShake();
    pauseSchedulerAndActions();
    for (engine::Node* child : getChildren()) child->pauseSchedulerAndActions();
    if (engine::Node* warning = bossWarning()) warning->pauseSchedulerAndActions();
}

// Freezes are not counted: one call thaws the fight however often it was frozen, and reaches
// dialogs that are direct children as well.
void GameFightLayer::resumeAllChildrenActionAndSchedule() {
    resumeSchedulerAndActions();
    for (engine::Node* child : getChildren()) child->resumeSchedulerAndActions();
    if (engine::Node* warning = bossWarning()) warning->resumeSchedulerAndActions();
}

engine::Node* GameFightLayer::bossWarning() const {
    return m_hud.layer() ? m_hud.layer()->getChildByTag(kBossWarningTag) : nullptr;
}

void GameFightLayer::stopGameCallfun() {
    // Off the stage (the first half of the fade in, or on the way out) there is no fight to
    // hold: a freeze here would be undone by entering the stage, leaving the fight running under
    // the menu, and in the first battle the guide would open over it. The player coming back
    // then sees the fade finish and the tank drive in before anything can happen.
    if (!isRunning()) return;
    if (getChildByTag(kModalDialogTag)) return;
    // Under the exit prompt the director is paused: a pause menu would open its box at scale 0
    // and swallow every touch, the prompt's too. The prompt already holds the fight.
    if (getChildByTag(kExitPromptTag)) return;
    FightPauseLayer* menu = FightPauseLayer::create();
    if (!menu) return;
    // Freezing before the menu is added leaves the menu's opening action running; the other way
    // round its box would stay at zero width.
    pauseAllChildrenActionAndSchedule();
    addChild(menu, kTopZOrder, kModalDialogTag);
}

bool GameFightLayer::hasEnemy(const engine::Node* node) const {
    return m_roster.enemies().contains(node);
}

bool GameFightLayer::hasChild(const engine::Node* node) const {
    if (!node) return false;
    for (engine::Node* child : getChildren()) {
        if (child == node) return true;
    }
    return false;
}

engine::Node* GameFightLayer::pickRandomEnemy() {
    const BattleRoster::Enemies& enemies = m_roster.enemies();
    // Also guards the remainder below against division by zero. With 7 enemies a draw of 23 picks
    // index 2.
    if (enemies.empty()) return nullptr;
    return enemies.at(static_cast<std::size_t>(engine::Random::next()) % enemies.size());
}

bool GameFightLayer::onTouchBegan(engine::Touch* touch) {
    if (m_pTank) m_touchPoint = touch->getLocation();
    m_bSteeredByControls = false;
    return true;
}

void GameFightLayer::onTouchMoved(engine::Touch* touch) {
    if (m_pTank) m_touchPoint = touch->getLocation();
}

void GameFightLayer::initUILayer() {
    m_hud.build(*this, this, control_selector(GameFightLayer::menuCallfunc), m_damage.comboCount());
}

void GameFightLayer::menuCallfunc(engine::Ref* sender, ControlEvent) {
    UIButtonObject* button = dynamic_cast<UIButtonObject*>(sender);
    if (!button) return;
    if (button->m_nButtonId == kPauseButtonId) {
        stopGameCallfun();
    } else if (button->m_nButtonId == kBombButtonId) {
        if (GameDataManager::shareInstance()->getBoombNum() > 0) {
            m_waves.stopSpawning();
            boombCallFun();
            return;
        }
        // A second question over an open dialog would leave two tag-102 layers.
        if (getChildByTag(kModalDialogTag)) return;
        GameTipDialog* question = GameTipDialog::create("是否花费1000金币购买1个炸弹？", this,
                                                        control_selector(GameFightLayer::buyBoombCallBack),
                                                        control_selector(GameFightLayer::cancelBuyBoomb));
        if (!question) return;
        pauseAllChildrenActionAndSchedule();
        addChild(question, kDialogZOrder, kModalDialogTag);
    }
}

void GameFightLayer::buyBoombCallBack(engine::Ref*, ControlEvent) {
    resumeAllChildrenActionAndSchedule();
    GameDataManager* profile = GameDataManager::shareInstance();
    if (profile->changeGold(-kBombPrice)) profile->changeBoombNum(1);
}

void GameFightLayer::cancelBuyBoomb(engine::Ref*, ControlEvent) {
    resumeAllChildrenActionAndSchedule();
}
