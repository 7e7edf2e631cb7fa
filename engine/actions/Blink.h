#pragma once
// Blinks the node `times` times over the duration: each blink is hidden for the first half of
// its slice and shown for the second. At the end (or when stopped) the node's visibility is
// what it was at the start.

#include "actions/ActionInterval.h"

namespace engine {

class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    unsigned m_times = 1;
    bool m_originalVisible = true;
};

}  // namespace engine
