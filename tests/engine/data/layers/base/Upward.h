#pragma once
#include "media/Picture.h"
