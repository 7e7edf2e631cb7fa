/*
 * Registers the object with the pool; the count is not touched here.
 */
#include "base/Ref.h"

#include "base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

Ref* Ref::autorelease() {
    AutoreleasePool::instance().addObject(this);
    return this;
}

}  // namespace engine
