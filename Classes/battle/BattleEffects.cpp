/*
 * Plays short explosions with their sounds and shakes the stage. Bursts go through playOnce(),
 * which gives each its own sprite that removes itself, while a shake is tagged so that stopShake()
 * can find it.
 */
#include "battle/BattleEffects.h"

#include <vector>

#include "actions/Actions.h"
#include "animate/GameAnimatePacks.h"
#include "core/Node.h"
#include "platform/AudioEngine.h"
#include "scene/Sprite.h"

void BattleEffects::playOnce(const char* animation, const engine::Vec2& point, float scale) {
    engine::Sprite* burst = GameAnimatePacks::createAnimationSprite(animation);
    engine::FiniteTimeAction* once = GameAnimatePacks::createAnimateOnce(animation);
    if (!burst || !once) return;
    burst->setPosition(point);
    burst->setScale(scale);
    m_stage.addChild(burst, kZOrder);
    burst->runAction(engine::Sequence::create(
        once, engine::CallFunc::create([burst] { burst->removeFromParentAndCleanup(true); }), nullptr));
}

void BattleEffects::tankHit(engine::Node* node) {
    if (!node) return;
    playOnce("exp03", node->getPosition(), 0.5f);
    engine::AudioEngine::instance().playEffect("sound/baozha0.wav");
}

void BattleEffects::enemyBurst(const char* animation, const engine::Vec2& point) {
    engine::AudioEngine::instance().playEffect("sound/baozha1.mp3");
    if (animation && *animation) playOnce(animation, point, 1.f);
}

// Sixteen moves and a last one home, 0.01 s each, take about 0.17 s. They go to fixed points
// around (0, 0), where the stage must rest, so overlapping shakes cannot add up to a drift.
void BattleEffects::shake() {
    const engine::Vec2 offsets[] = {{10, 0}, {-10, 0}, {0, 10}, {0, -10}};
    std::vector<engine::FiniteTimeAction*> moves;
    for (int round = 0; round < 4; ++round) {
        for (const engine::Vec2& offset : offsets) moves.push_back(engine::MoveTo::create(0.01f, offset));
    }
    moves.push_back(engine::MoveTo::create(0.01f, engine::Vec2(0, 0)));
    engine::Action* shake = m_stage.runAction(engine::Sequence::create(moves));
    if (shake) shake->setTag(kShakeActionTag);
}

void BattleEffects::stopShake() {
    // Without a shake the position is left alone. Several may overlap, so the loop stops them all.
    if (!m_stage.getActionByTag(kShakeActionTag)) return;
    while (m_stage.getActionByTag(kShakeActionTag)) m_stage.stopActionByTag(kShakeActionTag);
    m_stage.setPosition(0, 0);
}
