#include "battle/AutoPilot.h"

#include <cmath>
#include <limits>

#include "battle/GameFightLayer.h"
#include "combat/EnemyFighter.h"
#include "combat/GameBullet.h"
#include "combat/PlaneFighter.h"
#include "core/Application.h"
#include "core/Director.h"

namespace {
// A bullet this close above the tank and this near its centre line is dodged.
constexpr float kThreatHeight = 160.f;
constexpr float kThreatHalfWidth = 40.f;
constexpr float kDodgeStep = 120.f;
}  // namespace

bool AutoPilot::isRequested() {
    const engine::Application* app = engine::Application::getInstance();
    return app && app->launchOptions().autoplay;
}

void AutoPilot::steer(GameFightLayer& battle) {
    PlaneFighter* tank = battle.getTank();
    if (!tank) return;
    const engine::Vec2 at = tank->getPosition();
    const engine::Size window = engine::Director::getInstance()->getWinSize();

    // The nearest aircraft inside the window, by horizontal distance.
    const EnemyFighter* target = nullptr;
    float best = std::numeric_limits<float>::max();
    for (engine::Ref* item : battle.getEnemies()) {
        const EnemyFighter* enemy = dynamic_cast<const EnemyFighter*>(item);
        if (!enemy || !battle.hasChild(enemy)) continue;
        const engine::Vec2 p = enemy->getPosition();
        if (p.x < 0 || p.x > window.width || p.y <= at.y) continue;
        const float distance = std::fabs(p.x - at.x);
        if (distance < best) {
            best = distance;
            target = enemy;
        }
    }
    engine::Vec2 point =
        target ? target->getPosition() : engine::Vec2(window.width * 0.5f, window.height * 0.5f);

    // Sidestep the closest bullet coming down on the tank, away from its side.
    for (engine::Ref* item : battle.getEnemyBullets()) {
        const GameBullet* bullet = dynamic_cast<const GameBullet*>(item);
        if (!bullet || !battle.hasChild(bullet)) continue;
        const engine::Vec2 p = bullet->getPosition();
        if (p.y < at.y || p.y - at.y > kThreatHeight || std::fabs(p.x - at.x) > kThreatHalfWidth) continue;
        float x = p.x > at.x ? at.x - kDodgeStep : at.x + kDodgeStep;
        if (x < 20 || x > window.width - 20) x = p.x > at.x ? at.x + kDodgeStep : at.x - kDodgeStep;
        point = engine::Vec2(x, point.y);
        break;
    }
    battle.setTouchPoint(point);
}
