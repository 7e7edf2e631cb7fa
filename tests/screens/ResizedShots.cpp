/*
 * Repeats each picture of a walk in several window shapes, with one near-matching ScreenShots per
 * shape. The constructor builds the list of targets, take sends the running scene through them in
 * order, and failures gathers what their golden checks recorded.
 */
#include "ResizedShots.h"

#include "battle/GameFightLayer.h"
#include "battle/StartFightLayer.h"
#include "core/Director.h"
#include "core/ScreenShape.h"
#include "game/HangarTestSupport.h"

namespace screentest {

ResizedShots::ResizedShots(const Shape& home, const std::vector<Shape>& others) {
    for (const Shape& shape : others) m_targets.push_back({shape, nullptr});
    // Home goes last because take visits the targets in order: the walk then continues in the
    // shape it was in before.
    m_targets.push_back({home, nullptr});
    for (Target& target : m_targets)
        target.shots =
            std::make_unique<ScreenShots>(target.shape.name, target.shape.width, target.shape.height,
                                          target.shape.goldenScale, "", /*nearGoldens=*/true);
}

ResizedShots::~ResizedShots() = default;

void ResizedShots::take(const std::string& name) {
    engine::Director* director = engine::Director::getInstance();
    // Skipped states return before the count, so statesTaken covers only those really visited.
    if (GameFightLayer::shareInstance() || hangartest::firstOf<StartFightLayer>(director->getRunningScene()))
        return;
    ++m_taken;
    for (Target& target : m_targets) visit(target, name);
}

void ResizedShots::visit(Target& target, const std::string& name) {
    engine::ScreenShape::fit(target.shape.width, target.shape.height);
    // The frame after the change lays the screen out again.
    engine::Director::getInstance()->runFrame(nullptr);
    target.shots->take(name);
}

std::vector<std::string> ResizedShots::failures() const {
    std::vector<std::string> all;
    for (const Target& target : m_targets)
        for (const std::string& failure : target.shots->goldenFailures())
            all.push_back(std::string(target.shape.name) + " after a resize: " + failure);
    return all;
}

}  // namespace screentest
