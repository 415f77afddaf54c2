#pragma once
#include <vector>

#include "platform/services/ContentFile.h"

namespace veka {

/// One grid of a pirate mission as its level file gives it: where its lines lie on the screen, how many
/// there are, and what stands and walks on them.
struct PirateGridData {
    struct Place {
        int line = 0;
        /// 0 at the line's start, 1 at its end (for a pirate: from the end it walks away from).
        float percent = 0.f;
        bool positive = true;
    };
    float percentStartTop = 0.2f;
    float percentEndBot = 0.9f;
    float percentLastStep = 0.15f;
    int lines = 3;
    std::vector<Place> pirates;
    std::vector<Place> obstacles;
    /// Powder kegs: obstacles that a kunai sets off.
    std::vector<Place> barrels;

    /// The "grids" array of a mission section; throws `ContentError` naming the place of a grid of fewer
    /// than three lines (their spacing divides by the lines less two), an entry off the grid, a fraction
    /// outside 0..1 or a grid whose last step rises above its first line.
    static std::vector<PirateGridData> Read(const ContentNode& grids);
};

}  // namespace veka
