// The battle's waves, level clock, boss arrival and the progress a victory moves on.

#include <algorithm>

#include "actions/Actions.h"
#include "base/Random.h"
#include "battle/GameFightLayer.h"
#include "combat/EnemyFighter.h"
#include "combat/PlaneFighter.h"
#include "core/Director.h"
#include "data/GameDataManager.h"
#include "platform/AudioEngine.h"
#include "scene/Sprite.h"

namespace {
constexpr float kWaveInterval = 0.8f;
constexpr int kWaveSpeed = 4;
constexpr int kHeightSlots = 4;
constexpr float kArrowStep = 4.25f;
constexpr float kWarningBlinkSeconds = 0.5f;
constexpr int kWarningBlinks = 3;
constexpr int kLastPass = 8;

struct CoinRow {
    int perLevel;
    int base;
};
constexpr CoinRow kBossCoins[] = {{5, 20}, {7, 30}, {10, 50}};
}  // namespace

EnemyInfo GameFightLayer::getEnemyInfo(int type, int id) const {
    for (const EnemyInfo& info : m_vEnemyInfos) {
        if (info.type == type && info.id == id) return info;
    }
    EnemyInfo none;
    none.id = -1;
    return none;
}

void GameFightLayer::createEnemy() {
    schedule(schedule_selector(GameFightLayer::updateEnemy), kWaveInterval);
}

void GameFightLayer::updateEnemy(float) {
    // The height is drawn even when there is no kind to fly, so an empty level consumes the
    // generator like any other and seeded runs stay in step.
    const int slot = engine::Random::next() % kHeightSlots;
    if (m_vPlanes.empty()) return;
    const int kind = m_vPlanes[static_cast<std::size_t>(engine::Random::next()) % m_vPlanes.size()];
    const int side = engine::Random::next() % 2;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float x = side == 0 ? 0.f : static_cast<float>(static_cast<int>(window.width));

    // A kind the table does not know is skipped rather than flown with no strength.
    const EnemyInfo info = getEnemyInfo(EnemyFighter::kTypePlane, kind);
    if (info.id < 0) return;
    EnemyFighter* enemy = EnemyFighter::create(kind, kWaveSpeed, side == 0, m_pTank, true);
    if (!enemy) return;
    enemy->setBlood(info.blood * m_nMultiple);
    enemy->setAttact(info.attack * m_nMultiple);
    enemy->setType(EnemyFighter::kTypePlane);
    if (kind != ENEMY_SWEEP_FIRST && kind != ENEMY_SWEEP_LAST) {
        if (side == 1) enemy->setFlipX(true);
        enemy->setPosition(x, window.height - 50 - 50 * slot);
    }
    enemy->setReceiver(this);
    addChild(enemy, kEnemyZOrder);
    m_pEnemies.pushBack(enemy);
}

void GameFightLayer::updateTimeProgress(float) {
    if (m_nTimeLeft != 0) {
        if (m_hud.timeArrow())
            m_hud.timeArrow()->setPositionX(m_hud.timeArrow()->getPositionX() + kArrowStep);
        --m_nTimeLeft;
        return;
    }
    unschedule(schedule_selector(GameFightLayer::updateEnemy));
    if (!m_pEnemies.empty() || !m_pEnemyBullets.empty()) return;
    stopFightSteps();
    unschedule(schedule_selector(GameFightLayer::updateTimeProgress));
    timeOverCallFun();
}

void GameFightLayer::timeOverCallFun() {
    if (m_hud.layer()) {
        if (engine::Sprite* warning = engine::Sprite::create("ui/warning.png")) {
            warning->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            warning->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
            m_hud.layer()->addChild(warning, 0, kBossWarningTag);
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
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kWarningBlinkSeconds * 2 * kWarningBlinks),
        engine::CallFunc::create(this, callfunc_selector(GameFightLayer::bossComeCallFun)), nullptr));
}

void GameFightLayer::bossComeCallFun() {
    scheduleUpdate();
    schedule(schedule_selector(GameFightLayer::updatePlanePosition));
    schedule(schedule_selector(GameFightLayer::hitFun));
    createBoss();
}

void GameFightLayer::createBoss() {
    const EnemyInfo info = getEnemyInfo(EnemyFighter::kTypeBoss, m_nBossId);
    EnemyFighter* boss = info.id < 0 ? nullptr : EnemyFighter::createBoss(m_nBossId, 1, m_pTank);
    if (!boss) {
        // A level without a boss it can field is won once the sky is clear.
        refreshCopter();
        stopFightSteps();
        fightSuccess();
        return;
    }
    m_nBossMaxHp = info.blood * m_nMultiple;
    boss->setReceiver(this);
    boss->setBlood(m_nBossMaxHp);
    boss->setAttact(info.attack * m_nMultiple);
    boss->setType(EnemyFighter::kTypeBoss);
    addChild(boss, kEnemyZOrder, kBossTag);
    m_pEnemies.pushBack(boss);

    if (!m_hud.layer()) return;
    engine::Sprite* frame = engine::Sprite::create("ui/boss_loading.png");
    if (!frame) return;
    frame->setAnchorPoint(engine::Vec2(0, 1));
    frame->setPosition(m_hud.layer()->getContentSize().width * 0.5f,
                       m_hud.layer()->getContentSize().height - 20);
    m_hud.layer()->addChild(frame);
    if (engine::Sprite* fill = engine::Sprite::create("ui/boss_loading_bg.png")) {
        fill->setAnchorPoint(engine::Vec2(0, 0));
        fill->setPosition(9, 9);
        frame->addChild(fill);
        m_hud.setBossHpBar(fill);
    }
}

void GameFightLayer::refreshBossHpProgress() {
    GameFighter* boss = dynamic_cast<EnemyFighter*>(getChildByTag(kBossTag));
    if (!boss || !m_hud.bossHpBar() || m_nBossMaxHp <= 0) return;
    m_hud.bossHpBar()->setScaleX(static_cast<float>(static_cast<double>(boss->getBlood()) / m_nBossMaxHp));
}

void GameFightLayer::refreshCopter() {
    GameDataManager* profile = GameDataManager::shareInstance();
    if (m_nPassId != profile->getCurrentPass() || m_nCopyId != profile->getCurrentCopy()) return;
    if (m_nPassId == kLastPass) {
        profile->setCurrentCopy(m_nCopyId + 1);
        profile->setCurrentPass(1);
    } else {
        profile->setCurrentPass(m_nPassId + 1);
    }
}

int GameFightLayer::bossCoinCount(int copyId, int passId) {
    constexpr int rows = static_cast<int>(sizeof(kBossCoins) / sizeof(kBossCoins[0]));
    const CoinRow& row = kBossCoins[std::clamp(copyId, 1, rows) - 1];
    return (row.perLevel * passId + row.base) * 2;
}
