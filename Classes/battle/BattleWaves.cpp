#include "battle/BattleWaves.h"

#include "actions/Actions.h"
#include "base/Random.h"
#include "battle/GameFightLayer.h"
#include "combat/CombatCodes.h"
#include "combat/EnemyFighter.h"
#include "combat/PlaneFighter.h"
#include "core/Director.h"
#include "platform/AudioEngine.h"
#include "scene/Sprite.h"

namespace {
constexpr int kWaveSpeed = 4;
constexpr int kHeightSlots = 4;
constexpr float kArrowStep = 4.25f;
constexpr float kWarningBlinkSeconds = 0.5f;
constexpr int kWarningBlinks = 3;
}  // namespace

void BattleWaves::setLevel(const std::vector<int>& planes, int bossId) {
    m_vPlanes = planes;
    m_nBossId = bossId;
}

EnemyInfo BattleWaves::enemyInfo(int type, int id) const {
    for (const EnemyInfo& info : m_vEnemyInfos) {
        if (info.type == type && info.id == id) return info;
    }
    EnemyInfo none;
    none.id = -1;
    return none;
}

void BattleWaves::spawn() {
    GameFightLayer& b = m_battle;
    // The height is drawn even when there is no kind to fly, so an empty level consumes the
    // generator like any other and seeded runs stay in step.
    const int slot = engine::Random::next() % kHeightSlots;
    if (m_vPlanes.empty()) return;
    const int kind = m_vPlanes[static_cast<std::size_t>(engine::Random::next()) % m_vPlanes.size()];
    const int side = engine::Random::next() % 2;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float x = side == 0 ? 0.f : static_cast<float>(static_cast<int>(window.width));

    // A kind the table does not know is skipped rather than flown with no strength.
    const EnemyInfo info = enemyInfo(EnemyFighter::kTypePlane, kind);
    if (info.id < 0) return;
    EnemyFighter* enemy = EnemyFighter::create(kind, kWaveSpeed, side == 0, b.getTank(), true);
    if (!enemy) return;
    enemy->setBlood(info.blood * b.getMultiple());
    enemy->setAttact(info.attack * b.getMultiple());
    enemy->setType(EnemyFighter::kTypePlane);
    if (kind != ENEMY_SWEEP_FIRST && kind != ENEMY_SWEEP_LAST) {
        if (side == 1) enemy->setFlipX(true);
        enemy->setPosition(x, window.height - 50 - 50 * slot);
    }
    enemy->setReceiver(&b);
    b.roster().enlistEnemy(enemy);
}

void BattleWaves::tick() {
    GameFightLayer& b = m_battle;
    if (m_nTimeLeft != 0) {
        if (b.hud().timeArrow())
            b.hud().timeArrow()->setPositionX(b.hud().timeArrow()->getPositionX() + kArrowStep);
        --m_nTimeLeft;
        return;
    }
    b.unschedule(schedule_selector(GameFightLayer::updateEnemy));
    if (!b.roster().enemies().empty() || !b.roster().enemyBullets().empty()) return;
    b.stopFightSteps();
    b.unschedule(schedule_selector(GameFightLayer::updateTimeProgress));
    warn();
}

void BattleWaves::warn() {
    GameFightLayer& b = m_battle;
    if (b.hud().layer()) {
        if (engine::Sprite* warning = engine::Sprite::create("ui/warning.png")) {
            warning->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            warning->setPosition(b.getContentSize().width * 0.5f, b.getContentSize().height * 0.5f);
            b.hud().layer()->addChild(warning, 0, GameFightLayer::kBossWarningTag);
            b.hud().pin(warning, engine::Vec2(0.5f, 0.5f));
            warning->runAction(engine::Sequence::create(
                engine::Repeat::create(
                    engine::Sequence::create(engine::FadeIn::create(kWarningBlinkSeconds),
                                             engine::FadeOut::create(kWarningBlinkSeconds), nullptr),
                    kWarningBlinks),
                engine::CallFunc::create([warning] { warning->removeFromParentAndCleanup(true); }), nullptr));
        }
    }
    engine::AudioEngine::instance().playEffect("sound/boss.mp3");
    // The boss's arrival is timed on the battle layer itself, not on the picture inside the
    // display, so the pause menu (which freezes direct children only) holds it back.
    b.runAction(engine::Sequence::create(
        engine::DelayTime::create(kWarningBlinkSeconds * 2 * kWarningBlinks),
        engine::CallFunc::create(&b, callfunc_selector(GameFightLayer::bossComeCallFun)), nullptr));
}

void BattleWaves::bossCome() {
    GameFightLayer& b = m_battle;
    b.scheduleUpdate();
    b.schedule(schedule_selector(GameFightLayer::updatePlanePosition));
    b.schedule(schedule_selector(GameFightLayer::hitFun));
    createBoss();
}

void BattleWaves::createBoss() {
    GameFightLayer& b = m_battle;
    const EnemyInfo info = enemyInfo(EnemyFighter::kTypeBoss, m_nBossId);
    EnemyFighter* boss = info.id < 0 ? nullptr : EnemyFighter::createBoss(m_nBossId, 1, b.getTank());
    if (!boss) {
        // A level without a boss it can field is won once the sky is clear.
        b.refreshCopter();
        b.stopFightSteps();
        b.fightSuccess();
        return;
    }
    m_nBossMaxHp = info.blood * b.getMultiple();
    boss->setReceiver(&b);
    boss->setBlood(m_nBossMaxHp);
    boss->setAttact(info.attack * b.getMultiple());
    boss->setType(EnemyFighter::kTypeBoss);
    b.roster().enlistEnemy(boss, GameFightLayer::kBossTag);

    if (!b.hud().layer()) return;
    engine::Sprite* frame = engine::Sprite::create("ui/boss_loading.png");
    if (!frame) return;
    frame->setAnchorPoint(engine::Vec2(0, 1));
    frame->setPosition(b.hud().layer()->getContentSize().width * 0.5f,
                       b.hud().layer()->getContentSize().height - 20);
    b.hud().layer()->addChild(frame);
    b.hud().pin(frame, engine::Vec2(0.5f, 1));
    if (engine::Sprite* fill = engine::Sprite::create("ui/boss_loading_bg.png")) {
        fill->setAnchorPoint(engine::Vec2(0, 0));
        fill->setPosition(9, 9);
        frame->addChild(fill);
        b.hud().setBossHpBar(fill);
    }
}

void BattleWaves::refreshBossBar() {
    GameFightLayer& b = m_battle;
    GameFighter* boss = dynamic_cast<EnemyFighter*>(b.getChildByTag(GameFightLayer::kBossTag));
    if (!boss || !b.hud().bossHpBar() || m_nBossMaxHp <= 0) return;
    b.hud().bossHpBar()->setScaleX(static_cast<float>(static_cast<double>(boss->getBlood()) / m_nBossMaxHp));
}
