#pragma once
// Two-phase creation in one place: a class's create() news the object (its constructor stays
// private) and hands it here with the init to run. A failed init frees the object and gives null;
// a good one is autoreleased, so the caller owns nothing until it retains or adds it.
#include <functional>
#include <utility>

namespace engine {

// `init` is a member such as &Label::initWithText, or any callable taking the object first;
// `args` follow the object.
template <class T, class Init, class... Args>
T* autoreleaseIfInit(T* fresh, Init&& init, Args&&... args) {
    if (!std::invoke(std::forward<Init>(init), fresh, std::forward<Args>(args)...)) {
        fresh->release();
        return nullptr;
    }
    fresh->autorelease();
    return fresh;
}

}  // namespace engine
