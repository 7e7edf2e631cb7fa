/*
 * Picks a fixed RGB colour per quality class; the default branch leaves no value without one.
 */
#include "data/QualityColor.h"

engine::Color3B getQualityColor(int quality) {
    switch (quality) {
        case 1:
            return {0, 255, 0};
        case 2:
            return {23, 180, 255};
        default:
            return {228, 0, 255};
    }
}
