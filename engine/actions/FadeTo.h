#pragma once
// Changes the node's opacity from its value at the start to a fixed value.

#include <cstdint>

#include "actions/ActionInterval.h"

namespace engine {

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;
    void initFade(float duration, uint8_t opacity);
    void setStartOpacity(uint8_t opacity) { m_start = opacity; }

private:
    uint8_t m_start = 255;
    uint8_t m_end = 255;
};

}  // namespace engine
