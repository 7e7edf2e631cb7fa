// What follows from the collision passes (BattleHits): the tank's hit reaction and HP, defeat,
// enemy deaths with coins and pickups, the boss's fall and shower, the shake, the buffs.

#include <algorithm>

#include "actions/Actions.h"
#include "animate/GameAnimatePacks.h"
#include "base/Random.h"
#include "base/RefPtr.h"
#include "base/StringUtils.h"
#include "battle/CoinFlight.h"
#include "battle/FightDialog.h"
#include "battle/GameFightLayer.h"
#include "combat/DropGoods.h"
#include "combat/EnemyFighter.h"
#include "combat/PlaneFighter.h"
#include "data/GameDataManager.h"
#include "platform/AudioEngine.h"
#include "scene/Label.h"
#include "scene/Sprite.h"

namespace {
constexpr float kBlinkSeconds = 1.0f;
constexpr int kBlinks = 6;
constexpr float kHpBarSeconds = 0.1f;
constexpr float kCoinRestSeconds = 2.0f;
constexpr float kCoinFlightSeconds = 1.0f;
constexpr float kBuffSeconds = 5.0f;
constexpr float kBossFallSeconds = 1.0f;
constexpr float kShowerSeconds = 0.8f;
constexpr float kVictoryDelaySeconds = 4.5f;
constexpr int kGoodsKind = 6;
}  // namespace

// Takes the enemy off the roster first. A boss then stays on the stage for its fall and is removed
// in bossBoombEffect; other enemies explode and go at once, leaving two coins.
void GameFightLayer::enemyDieCallFun(EnemyFighter* enemy) {
    if (!enemy) return;
    m_roster.forgetEnemy(enemy);
    if (enemy->getType() == EnemyFighter::kTypeBoss) {
        // Progress moves on at the moment of death, not when fightSuccess runs about 5.5 s later
        // (1.0 fall plus 4.5 delay).
        refreshCopter();
        stopFightSteps();
        enemy->stopAllActions();
        enemy->unscheduleUpdate();
        enemy->unscheduleAllSelectors();
        const float tankY = m_pTank ? m_pTank->getPositionY() : kTankRowY;
        enemy->runAction(engine::Sequence::create(
            engine::MoveTo::create(kBossFallSeconds, engine::Vec2(enemy->getPositionX(), tankY)),
            engine::CallFunc::create(this, callfunc_selector(GameFightLayer::bossBoombEffect)), nullptr));
        return;
    }
    const EnemyInfo info = getEnemyInfo(EnemyFighter::kTypePlane, enemy->getEnemyType());
    const engine::Vec2 at = enemy->getPosition();
    enemyBoombEffect(info.boombEffect.c_str(), at);
    enemy->removeFromParentAndCleanup(true);
    for (int coin = 0; coin < 2; ++coin) flyCoin(createCoin(at), kCoinRestSeconds);
    if (enemy->getEnemyType() == kGoodsKind && enemy->isCanShoot() && m_nDropCount < kMaxDrops)
        dropGoods(enemy);
}

void GameFightLayer::enemyBoombEffect(const char* animation, const engine::Vec2& point) {
    engine::AudioEngine::instance().playEffect("sound/baozha1.mp3");
    if (animation && *animation) playAnimationOnce(animation, point, 1.f);
}

engine::Node* GameFightLayer::createCoin(const engine::Vec2& at) {
    engine::Node* coin = GameAnimatePacks::createLoopingSprite("money");
    // Without the coin animation the coin is invisible but still counts.
    if (!coin) coin = engine::Node::create();
    coin->setPosition(at);
    addChild(coin, kTankZOrder);
    return coin;
}

// The gold is not counted here but in the callback given to CoinFlight, so a coin still on its way
// is not yet in m_nGold.
void GameFightLayer::flyCoin(engine::Node* coin, float wait, float burstSeconds,
                             const engine::BezierConfig& burst) {
    coin->runAction(
        CoinFlight::create(burstSeconds, burst, wait, kCoinFlightSeconds, m_hud.goldIconPos(), [this] {
            engine::RefPtr<GameFightLayer> hold(this);
            getGoldCallFun();
        }));
}

void GameFightLayer::getGoldCallFun() {
    engine::AudioEngine::instance().playEffect("sound/gold.mp3");
    // Counted before the label check, so the total is right even when there is no label to show
    // it.
    ++m_nGold;
    if (!m_hud.goldLabel()) return;
    m_hud.goldLabel()->setString(engine::StringUtils::format("%d", m_nGold));
    // Coins can arrive before the 1 s pulse ends. Dropping the old pulse and resetting the scale
    // makes the new one start from 1, not from a half-grown size.
    m_hud.goldLabel()->stopAllActions();
    m_hud.goldLabel()->setScale(1.f);
    m_hud.goldLabel()->runAction(engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.5f),
                                                          engine::ScaleTo::create(0.5f, 1.f), nullptr));
}

// Runs at the end of the fall and finds the boss by its tag. If the boss has gone, neither the
// shower nor the victory is started.
void GameFightLayer::bossBoombEffect() {
    engine::Node* boss = getChildByTag(kBossTag);
    if (!boss) return;
    const engine::Vec2 at = boss->getPosition();
    const float width = boss->getContentSize().width;
    enemyBoombEffect("bomb", at);
    removeChildByTag(kBossTag, true);
    runShakeAction();

    showerCoins(at, width, bossCoinCount(m_nCopyId, m_nPassId));
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kVictoryDelaySeconds),
        engine::CallFunc::create(this, callfunc_selector(GameFightLayer::fightSuccess)), nullptr));
}

void GameFightLayer::showerCoins(const engine::Vec2& at, float width, int coins) {
    // At least 1, because a width below 0.5 would make the modulo divide by zero.
    const int spread = std::max(1, static_cast<int>(2 * width));
    for (int i = 0; i < coins; ++i) {
        const int r1 = engine::Random::next() % spread;
        const int r2 = engine::Random::next() % 100;
        const int r3 = engine::Random::next() % 60;
        // With width 100, r1 = 0 gives x - 100 and r1 = 199 gives x + 99; r3 = 0 gives y + 10 and
        // r3 = 59 gives y - 49.
        const engine::Vec2 end = at + engine::Vec2(r1 - width, -20.f - (r3 - 30));
        engine::BezierConfig curve;
        curve.endPosition = end;
        // The control height is a layer coordinate, 300 to 399, not an offset from the boss.
        curve.controlPoint_1 = engine::Vec2((end.x + at.x) / 2, 300.f + r2);
        curve.controlPoint_2 = curve.controlPoint_1;
        // Each coin rests 0.01 s less than the one before, which spreads their departures: coin 0
        // rests 2.0 s, coin 50 rests 1.5 s.
        flyCoin(createCoin(at), kCoinRestSeconds - 0.01f * i, kShowerSeconds, curve);
    }
}

void GameFightLayer::tankHitCallFun() {
    m_nComboCount = 0;
    if (!m_pTank) return;
    // Call this only when no blink is running (see isInvincible): stopping the actions would also
    // drop a pending closing flip.
    m_pTank->stopAllActions();
    // A Blink cut short can leave the node hidden.
    m_pTank->setVisible(true);
    // The flips open and close the blink, so the invincibility starts next frame and lasts it.
    m_pTank->runAction(engine::Sequence::create(
        engine::CallFunc::create(this, callfunc_selector(GameFightLayer::setIsAttacting)),
        engine::Blink::create(kBlinkSeconds, kBlinks),
        engine::CallFunc::create(this, callfunc_selector(GameFightLayer::setIsAttacting)), nullptr));
    runShakeAction();
}

void GameFightLayer::updateTankHp(int delta) {
    if (!m_pTank) return;
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // With a maximum of 100, HP 30 and delta -50 give 0.
    const int hp = std::clamp(m_pTank->getBlood() + delta, 0, std::max(0, m_nMaxHp));
    // The cast avoids integer division, where 30 / 100 would be 0; a maximum of 0 gives an empty
    // bar instead of a division by zero.
    const double share = m_nMaxHp > 0 ? static_cast<double>(hp) / m_nMaxHp : 0.0;
    if (m_hud.hpBar())
        m_hud.hpBar()->runAction(engine::ScaleTo::create(kHpBarSeconds, static_cast<float>(share), 1.f));
    // The HP follows on the battle layer itself, so freezing the fight also holds it back.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kHpBarSeconds),
        engine::CallFunc::create([this, hp] { refreshTankBlood(m_pTank, hp); }), nullptr));
}

// Defeat is latched in m_bDefeated, so later HP changes cannot open a second dialog. The freeze
// comes before the dialog is added, so the dialog is not among the children it stops.
void GameFightLayer::refreshTankBlood(engine::Node*, int hp) {
    setTankBlood(hp);
    if (hp >= 1 || m_bDefeated) return;
    m_bDefeated = true;
    pauseAllChildrenActionAndSchedule();
    if (FightDialog* dialog = FightDialog::create(FIGHT_DIALOG_LOSE, 0))
        addChild(dialog, kDialogZOrder, kModalDialogTag);
}

void GameFightLayer::setTankBlood(int hp) {
    if (m_pTank) m_pTank->setBlood(hp);
}

// Seventeen moves of 0.01 s, 0.17 s in all. The targets are absolute, so the layer's resting place
// must be (0, 0); the last move brings it back there from (0, -10).
void GameFightLayer::runShakeAction() {
    const engine::Vec2 offsets[] = {{10, 0}, {-10, 0}, {0, 10}, {0, -10}};
    std::vector<engine::FiniteTimeAction*> moves;
    for (int round = 0; round < 4; ++round) {
        for (const engine::Vec2& offset : offsets) moves.push_back(engine::MoveTo::create(0.01f, offset));
    }
    moves.push_back(engine::MoveTo::create(0.01f, engine::Vec2(0, 0)));
    engine::Action* shake = runAction(engine::Sequence::create(moves));
    if (shake) shake->setTag(kShakeActionTag);
}

void GameFightLayer::dropGoods(engine::Node* node) {
    if (!node || !m_pTank) return;
    const int roll = engine::Random::next() % 100;
    // Rolls 0-49 give trudge, 50-79 shield and 80-99 bomb: 50, 30 and 20 percent.
    const int kind = roll < 50 ? GOODS_TRUDGE : (roll < 80 ? GOODS_SHIELD : GOODS_BOMB);
    DropGoods* goods = DropGoods::create(kind);
    if (!goods) return;
    const engine::Vec2 at = node->getPosition();
    const float groundY = m_pTank->getPositionY();
    goods->setPosition(at);
    addChild(goods, kTankZOrder);
    // Falls at about 500 units a second, so 400 above the tank's row takes 0.8 s; a start below
    // that row gives 0 rather than a negative time.
    goods->runAction(engine::Sequence::create(
        engine::MoveTo::create(std::max(0.f, (at.y - groundY) / 500.f), engine::Vec2(at.x, groundY - 5)),
        engine::MoveBy::create(0.2f, engine::Vec2(0, 20)), engine::MoveBy::create(0.2f, engine::Vec2(0, -20)),
        engine::MoveBy::create(0.1f, engine::Vec2(0, 5)), engine::MoveBy::create(0.1f, engine::Vec2(0, -5)),
        nullptr));
    m_roster.enlistPickup(goods);
    ++m_nDropCount;
}

void GameFightLayer::tankGetBuff(int kind) {
    engine::AudioEngine::instance().playEffect("sound/gold.mp3");
    switch (kind) {
        case GOODS_BOMB:
            GameDataManager::shareInstance()->changeBoombNum(1);
            if (m_hud.bombLabel()) {
                m_hud.bombLabel()->runAction(engine::Sequence::create(
                    engine::ScaleTo::create(0.2f, 2.f), engine::ScaleTo::create(0.2f, 1.f), nullptr));
            }
            break;
        case GOODS_TRUDGE:
            if (m_waves.timeLeft() <= 0) break;
            beginTrudge();
            runAction(engine::Sequence::create(
                engine::DelayTime::create(kBuffSeconds),
                engine::CallFunc::create(this, callfunc_selector(GameFightLayer::endTrudge)), nullptr));
            break;
        case GOODS_SHIELD:
            if (!m_pTank) break;
            m_pTank->shield();
            // The timer runs on the battle layer, not on the tank, because tankHitCallFun stops
            // all the tank's actions and would cancel the shield's end.
            runAction(engine::Sequence::create(
                engine::DelayTime::create(kBuffSeconds),
                engine::CallFunc::create(this, callfunc_selector(GameFightLayer::tankShieldTimeOverCallFun)),
                nullptr));
            break;
        default:
            break;
    }
}

void GameFightLayer::tankShieldTimeOverCallFun() {
    if (m_pTank) m_pTank->unShield();
}
