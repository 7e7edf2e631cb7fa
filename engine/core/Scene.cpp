/*
 * Creates autoreleased scenes whose init() takes the initial size from the director, before any
 * later layoutForWindow() replaces it.
 */
#include "core/Scene.h"

#include "base/Create.h"
#include "core/Director.h"

namespace engine {

Scene* Scene::create() {
    return autoreleaseIfInit(new Scene(), &Scene::init);
}

bool Scene::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
