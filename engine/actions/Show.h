#pragma once
// Makes the node visible.

#include "actions/ActionInstant.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
};

}  // namespace engine
