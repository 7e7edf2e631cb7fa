/*
 * Creates coins on the stage and flies them to the display's gold icon, adding one to the gold
 * count as each arrives. Kills drop two that only rest and fly, while a shower first bursts them
 * outwards along a curve; both end in arrive.
 */
#include "battle/BattleCoins.h"

#include <algorithm>

#include "actions/Actions.h"
#include "animate/GameAnimatePacks.h"
#include "base/Random.h"
#include "base/RefPtr.h"
#include "base/StringUtils.h"
#include "battle/BattleHud.h"
#include "battle/CoinFlight.h"
#include "core/Node.h"
#include "platform/AudioEngine.h"
#include "scene/Label.h"

namespace {
constexpr float kCoinRestSeconds = 2.0f;
constexpr float kCoinFlightSeconds = 1.0f;
constexpr float kShowerSeconds = 0.8f;

struct CoinRow {
    int perLevel;
    int base;
};
constexpr CoinRow kBossCoins[] = {{5, 20}, {7, 30}, {10, 50}};
}  // namespace

int BattleCoins::bossCoinCount(int copyId, int passId) {
    constexpr int rows = static_cast<int>(sizeof(kBossCoins) / sizeof(kBossCoins[0]));
    // Campaigns beyond the table use its nearest row, so 5 reads the third.
    const CoinRow& row = kBossCoins[std::clamp(copyId, 1, rows) - 1];
    // Campaign 2, level 3 gives (7 * 3 + 30) * 2 = 102 coins.
    return (row.perLevel * passId + row.base) * 2;
}

void BattleCoins::dropFromKill(const engine::Vec2& at) {
    for (int coin = 0; coin < 2; ++coin) fly(create(at), kCoinRestSeconds);
}

engine::Node* BattleCoins::create(const engine::Vec2& at) {
    engine::Node* coin = GameAnimatePacks::createLoopingSprite("money");
    // Without the coin animation the coin is invisible but still counts.
    if (!coin) coin = engine::Node::create();
    coin->setPosition(at);
    m_stage.addChild(coin, kZOrder);
    return coin;
}

void BattleCoins::fly(engine::Node* coin, float wait, float burstSeconds, const engine::BezierConfig& burst) {
    coin->runAction(
        CoinFlight::create(burstSeconds, burst, wait, kCoinFlightSeconds, m_hud.goldIconPos(), [this] {
            // Keeps the stage alive until arrive has returned.
            engine::RefPtr<engine::Node> hold(&m_stage);
            arrive();
        }));
}

void BattleCoins::arrive() {
    engine::AudioEngine::instance().playEffect("sound/gold.mp3");
    // Counted before the label check, so gold adds up without a display.
    ++m_nGold;
    if (!m_hud.goldLabel()) return;
    m_hud.goldLabel()->setString(engine::StringUtils::format("%d", m_nGold));
    // Coins can land during the previous pulse; stopping it and resetting the scale keeps pulses
    // from overlapping.
    m_hud.goldLabel()->stopAllActions();
    m_hud.goldLabel()->setScale(1.f);
    m_hud.goldLabel()->runAction(engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.5f),
                                                          engine::ScaleTo::create(0.5f, 1.f), nullptr));
}

void BattleCoins::shower(const engine::Vec2& at, float width, int coins) {
    // At least 1, because it is the divisor of the remainder below. Width 100 gives 200, so the
    // sideways offset runs from -100 to 99.
    const int spread = std::max(1, static_cast<int>(2 * width));
    for (int i = 0; i < coins; ++i) {
        const int r1 = engine::Random::next() % spread;
        const int r2 = engine::Random::next() % 100;
        const int r3 = engine::Random::next() % 60;
        // The landing height varies from 10 above the start to 49 below it.
        const engine::Vec2 end = at + engine::Vec2(r1 - width, -20.f - (r3 - 30));
        engine::BezierConfig curve;
        curve.endPosition = end;
        curve.controlPoint_1 = engine::Vec2((end.x + at.x) / 2, 300.f + r2);
        curve.controlPoint_2 = curve.controlPoint_1;
        // Each coin rests a hundredth of a second less than the one before, so coin 10 waits 1.9
        // seconds and they leave in a stream.
        fly(create(at), kCoinRestSeconds - 0.01f * i, kShowerSeconds, curve);
    }
}
