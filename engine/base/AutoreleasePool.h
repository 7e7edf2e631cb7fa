#pragma once
// The one pool of deferred releases. Each autorelease() adds one entry; drain() releases every
// entry once, in the order added. Objects autoreleased while draining (from destructors) are
// released in the same drain, so the pool is empty when drain() returns.

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void addObject(Ref* object);
    void drain();
    // How many pending releases this object has in the pool.
    std::size_t count(const Ref* object) const;
    std::size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

}  // namespace engine
