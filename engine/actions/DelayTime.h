#pragma once
// Does nothing for its duration (a pause inside a sequence).

#include "actions/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
};

}  // namespace engine
