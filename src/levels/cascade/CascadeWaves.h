#pragma once

namespace veka {

class ContentNode;
class Transform;

/// The waves of the waterfall's pool: foam rings spreading one after another in a random round.
class CascadeWaves {
public:
    static void Build(const ContentNode& waves, Transform* world);
};

}  // namespace veka
