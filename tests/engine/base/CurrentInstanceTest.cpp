#include <gtest/gtest.h>

#include <memory>

#include "base/CurrentInstance.h"

namespace {

struct Screen : engine::CurrentInstance<Screen> {
    void ready() { makeCurrent(this); }
};

// Registration follows the live screens: the newest ready one is found, a gone one never is.
TEST(CurrentInstance, FollowsTheNewestReadyInstanceAndNeverDangles) {
    EXPECT_EQ(Screen::current(), nullptr);
    auto first = std::make_unique<Screen>();
    EXPECT_EQ(Screen::current(), nullptr) << "made is not ready: nothing registers by itself";
    first->ready();
    EXPECT_EQ(Screen::current(), first.get());

    auto second = std::make_unique<Screen>();
    second->ready();
    EXPECT_EQ(Screen::current(), second.get()) << "the newest wins";
    first.reset();
    EXPECT_EQ(Screen::current(), second.get()) << "an older one going does not unregister the newer";
    second.reset();
    EXPECT_EQ(Screen::current(), nullptr);
}

}  // namespace
