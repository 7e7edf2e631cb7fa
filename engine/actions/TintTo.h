#pragma once
// Changes the node's colour from its colour at the start to a fixed colour.

#include <cstdint>

#include "actions/ActionInterval.h"
#include "base/Color.h"

namespace engine {

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B m_start;
    Color3B m_end;
};

}  // namespace engine
