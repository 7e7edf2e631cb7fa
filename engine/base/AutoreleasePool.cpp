#include "base/AutoreleasePool.h"

#include <algorithm>

#include "base/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) {
    m_objects.push_back(object);
}

void AutoreleasePool::drain() {
    // Swap first: a destructor run by release() may autorelease more objects.
    while (!m_objects.empty()) {
        std::vector<Ref*> batch;
        batch.swap(m_objects);
        for (Ref* object : batch) object->release();
    }
}

std::size_t AutoreleasePool::count(const Ref* object) const {
    return static_cast<std::size_t>(std::count(m_objects.begin(), m_objects.end(), object));
}

}  // namespace engine
