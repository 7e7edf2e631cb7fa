#pragma once
// Colour of a tank's name by its quality class.

#include "base/Color.h"

// 1 green, 2 blue, 3 and every other value purple.
engine::Color3B getQualityColor(int quality);
