#pragma once
#include "base/Upward.h"
