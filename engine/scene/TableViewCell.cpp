/*
 * Creates cells through the engine's shared allocate, init and autorelease helper.
 */
#include "scene/TableViewCell.h"

#include "base/Create.h"

namespace engine {

TableViewCell* TableViewCell::create() {
    return autoreleaseIfInit(new TableViewCell(), &TableViewCell::init);
}

}  // namespace engine
