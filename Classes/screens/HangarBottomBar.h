#pragma once
// The bottom bar of the campaign, level, shop and settings screens: a back button (id 1) and
// the gold and HP header on a window-sized layer that starts 150 points below the screen and
// slides up into place after 0.3 s.

#include "ui/UIButtonObject.h"

namespace HangarBottomBar {

constexpr int kBackButtonId = 1;

// The bar, ready to add with z-order 1; the back button calls handler on target.
engine::Layer* create(engine::Ref* target, SEL_ControlHandler handler);

}  // namespace HangarBottomBar
