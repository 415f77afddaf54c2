#pragma once
#include <string>
#include <vector>

#include "platform/services/ContentFile.h"

namespace veka {

/// The steps of a crossing as its level file gives them, in order: the raven dialog, raven waves and squalls.
struct BarqueCrossingData {
    enum class Kind { Dialog, Ravens, Squalls };
    struct Step {
        Kind kind = Kind::Ravens;
        /// Per-mode arrays of three: seconds between two attackers, their flying speed; damage to the boat.
        ContentNode secondToNextCall{nullptr, "", ""};
        ContentNode speed{nullptr, "", ""};
        float damage = 1.f;
    };
    std::vector<Step> steps;

    /// The "steps" array of a mission section; throws `ContentError` naming the place of an unknown kind, a
    /// missing per-mode array, a negative damage, or a crossing without attackers.
    static BarqueCrossingData Read(const ContentNode& steps);
};

}  // namespace veka
