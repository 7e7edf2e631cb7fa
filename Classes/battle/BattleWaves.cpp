/*
 * Carries a level from its first enemy to its boss with two keyed steps and one delayed action on
 * the stage. One step sends enemies; the other counts the time down, stops the first at zero and
 * then waits for the sky to empty. That leads to warn(), whose delay ends in bossCome() and
 * createBoss(). The level's kinds and the enemy table must be set beforehand, since a kind or boss
 * without a record is not fielded.
 */
#include "battle/BattleWaves.h"

#include "actions/Actions.h"
#include "base/Random.h"
#include "battle/BattleBossBar.h"
#include "battle/BattleHud.h"
#include "battle/BattleRoster.h"
#include "battle/FightHost.h"
#include "combat/Battlefield.h"
#include "combat/CombatCodes.h"
#include "combat/EnemyFighter.h"
#include "combat/PlaneFighter.h"
#include "core/Director.h"
#include "core/Node.h"
#include "platform/AudioEngine.h"
#include "scene/Sprite.h"

namespace {
constexpr int kWaveSpeed = 4;
constexpr int kHeightSlots = 4;
// Over the 60 counted ticks the arrow travels 60 * 4.25 = 255 points.
constexpr float kArrowStep = 4.25f;
constexpr float kWarningBlinkSeconds = 0.5f;
constexpr int kWarningBlinks = 3;
}  // namespace

// A kind listed twice comes twice as often: with {1, 1, 2}, kind 1 is drawn about two times in
// three. The time left is not reset here.
void BattleWaves::setLevel(const std::vector<int>& planes, int bossId) {
    m_vPlanes = planes;
    m_nBossId = bossId;
}

void BattleWaves::startSpawning() {
    m_stage.schedule(kSpawnStep, kWaveInterval, [this](float) { spawn(); });
}

void BattleWaves::stopSpawning() {
    m_stage.unschedule(kSpawnStep);
}

bool BattleWaves::isSpawning() const {
    return m_stage.isScheduled(kSpawnStep);
}

void BattleWaves::startClock() {
    m_stage.schedule(kClockStep, kClockInterval, [this](float) { tick(); });
}

bool BattleWaves::isClockRunning() const {
    return m_stage.isScheduled(kClockStep);
}

EnemyInfo BattleWaves::enemyInfo(int type, int id) const {
    for (const EnemyInfo& info : m_vEnemyInfos) {
        if (info.type == type && info.id == id) return info;
    }
    // Callers must test for id < 0 before using the other fields.
    EnemyInfo none;
    none.id = -1;
    return none;
}

void BattleWaves::spawn() {
    // The height is drawn even when there is no kind to fly, so an empty level consumes the
    // generator like any other and seeded runs stay in step.
    const int slot = engine::Random::next() % kHeightSlots;
    // Must stay ahead of the next draw, which takes a remainder by the list's size.
    if (m_vPlanes.empty()) return;
    const int kind = m_vPlanes[static_cast<std::size_t>(engine::Random::next()) % m_vPlanes.size()];
    const int side = engine::Random::next() % 2;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float x = side == 0 ? 0.f : static_cast<float>(static_cast<int>(window.width));

    // A kind the table does not know is skipped rather than flown with no strength.
    const EnemyInfo info = enemyInfo(EnemyFighter::kTypePlane, kind);
    if (info.id < 0) return;
    EnemyFighter* enemy = EnemyFighter::create(kind, kWaveSpeed, side == 0, m_host.getTank(), true);
    if (!enemy) return;
    enemy->setBlood(info.blood * m_host.getMultiple());
    enemy->setAttact(info.attack * m_host.getMultiple());
    enemy->setType(EnemyFighter::kTypePlane);
    // These two kinds keep the position and facing create() gave them. The others start at an
    // edge: in an 800 by 480 window, side 1 and slot 2 give x 800 and y 480 - 50 - 100 = 330,
    // flipped.
    if (kind != ENEMY_SWEEP_FIRST && kind != ENEMY_SWEEP_LAST) {
        if (side == 1) enemy->setFlipX(true);
        enemy->setPosition(x, window.height - 50 - 50 * slot);
    }
    enemy->setReceiver(&m_field);
    m_roster.enlistEnemy(enemy);
}

void BattleWaves::tick() {
    // Tick 60 brings the count to zero, so tick 61 is the first to pass this block and stop the
    // waves.
    if (m_nTimeLeft != 0) {
        if (m_hud.timeArrow())
            m_hud.timeArrow()->setPositionX(m_hud.timeArrow()->getPositionX() + kArrowStep);
        --m_nTimeLeft;
        return;
    }
    stopSpawning();
    // A member collected for removal still counts until the roster drops it, so the warning may
    // wait for a later tick.
    if (!m_roster.enemies().empty() || !m_roster.enemyBullets().empty()) return;
    m_host.stopFightSteps();
    // Ends the clock so that later ticks cannot bring a second warning and boss.
    m_stage.unschedule(kClockStep);
    warn();
}

void BattleWaves::warn() {
    // Only the picture depends on the display; the sound and the boss's arrival below go ahead
    // without it.
    if (m_hud.layer()) {
        if (engine::Sprite* warning = engine::Sprite::create("ui/warning.png")) {
            warning->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            warning->setPosition(m_stage.getContentSize().width * 0.5f,
                                 m_stage.getContentSize().height * 0.5f);
            m_hud.layer()->addChild(warning, 0, BattleHud::kBossWarningTag);
            m_hud.pin(warning, engine::Vec2(0.5f, 0.5f));
            // Three blinks of 0.5 s in and 0.5 s out take 3 s, the same as the delay before the
            // boss, so the picture goes as the boss comes.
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
    m_stage.runAction(
        engine::Sequence::create(engine::DelayTime::create(kWarningBlinkSeconds * 2 * kWarningBlinks),
                                 engine::CallFunc::create([this] { bossCome(); }), nullptr));
}

// Undoes the stopFightSteps() of tick(), so the fight is running again when the boss enters.
void BattleWaves::bossCome() {
    m_host.resumeFightSteps();
    createBoss();
}

void BattleWaves::createBoss() {
    const EnemyInfo info = enemyInfo(EnemyFighter::kTypeBoss, m_nBossId);
    EnemyFighter* boss = info.id < 0 ? nullptr : EnemyFighter::createBoss(m_nBossId, 1, m_host.getTank());
    if (!boss) {
        // A level without a boss it can field is won once the sky is clear.
        m_host.winWithoutBoss();
        return;
    }
    // One number serves as the boss's blood and the bar's full mark, so the bar starts full: blood
    // 500 at a factor of 3 gives 1500 for both.
    const int fullHp = info.blood * m_host.getMultiple();
    boss->setReceiver(&m_field);
    boss->setBlood(fullHp);
    boss->setAttact(info.attack * m_host.getMultiple());
    boss->setType(EnemyFighter::kTypeBoss);
    m_roster.enlistEnemy(boss, kBossTag);
    m_bossBar.show(fullHp);
}
