/*
 * Builds the shared generator on first use, then returns that same object.
 */
#include "base/Random.h"

namespace engine {

Random& Random::instance() {
    static Random generator;
    return generator;
}

}  // namespace engine
