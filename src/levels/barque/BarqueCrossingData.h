#pragma once
#include <string>
#include <vector>

#include "platform/services/ContentFile.h"

namespace veka {

/// The steps of a crossing as its level file gives them, in order: waves of ravens and squalls. (The first-visit
/// raven dialog is no step of its own: it plays with the ravens' step, which it must not hold up when it is off.)
struct BarqueCrossingData {
    enum class Kind { Ravens, Squalls };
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
