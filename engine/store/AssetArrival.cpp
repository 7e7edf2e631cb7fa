/*
 * Holds the one installed check in a function-local static, built on first use, and runs it afresh
 * on every query rather than remembering an answer.
 */
#include "store/AssetArrival.h"

#include <utility>

namespace engine {

namespace {

std::function<bool()>& installedCheck() {
    static std::function<bool()> check;
    return check;
}

}  // namespace

bool AssetArrival::allArrived() {
    const std::function<bool()>& check = installedCheck();
    return !check || check();
}

void AssetArrival::setCheck(std::function<bool()> check) {
    installedCheck() = std::move(check);
}

}  // namespace engine
