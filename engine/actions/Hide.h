#pragma once
// Makes the node invisible.

#include "actions/ActionInstant.h"

namespace engine {

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
};

}  // namespace engine
