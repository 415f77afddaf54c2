#pragma once

namespace veka {

class ContentNode;
class Transform;

/// A rope strung across the ride with knots along it: one stroke through every knot, in either order,
/// cuts it (a good hit for the mission); its two halves then hang from their ends.
class WagonnetRope {
public:
    static void Build(const ContentNode& rope, int index, Transform* track);
    /// Reads every field, as the build does.
    static void Check(const ContentNode& rope);
};

}  // namespace veka
