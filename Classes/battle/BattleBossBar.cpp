/*
 * Builds the boss's bar and shrinks its fill. show hands the fill to the display object, and
 * refresh fetches it from there and divides by the full hit points show stored.
 */
#include "battle/BattleBossBar.h"

#include "battle/BattleHud.h"
#include "combat/GameFighter.h"
#include "core/Director.h"
#include "scene/Sprite.h"

void BattleBossBar::show(int fullHp) {
    // Stored before the early returns, so fullHp answers even when no bar can be built.
    m_nFullHp = fullHp;
    if (!m_hud.layer()) return;
    engine::Sprite* frame = engine::Sprite::create("ui/boss_loading.png");
    if (!frame) return;
    frame->setAnchorPoint(engine::Vec2(0, 1));
    frame->setPosition(
        m_hud.layer()->getContentSize().width * 0.5f,
        m_hud.layer()->getContentSize().height - 20 - engine::Director::getInstance()->getSafeArea().top);
    m_hud.layer()->addChild(frame);
    m_hud.pin(frame, engine::Vec2(0.5f, 1));
    if (engine::Sprite* fill = engine::Sprite::create("ui/boss_loading_bg.png")) {
        fill->setAnchorPoint(engine::Vec2(0, 0));
        fill->setPosition(9, 9);
        frame->addChild(fill);
        m_hud.setBossHpBar(fill);
    }
}

void BattleBossBar::refresh(const GameFighter* boss) {
    if (!boss || !m_hud.bossHpBar() || m_nFullHp <= 0) return;
    // The fill is anchored at its left edge, so 250 of 1000 points scales it to 0.25 from the
    // right.
    m_hud.bossHpBar()->setScaleX(static_cast<float>(static_cast<double>(boss->getBlood()) / m_nFullHp));
}
