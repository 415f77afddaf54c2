#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace veka {

class Camera;
class ContentNode;
class Scene;

/// A place to throw in: a camera (when the scene has none) and boxes of scenery, some of them scored hit
/// areas, from the "range" part of a level's "throwing" section:
///
///     "range": {
///       "camera": {"position": [0, 1.6, 0], "rotation": [6, 0, 0], "fieldOfView": 55, "background": [0.6, 0.7, 0.8],
///                  "main": false},
///       "objects": [{"name": "Board", "position": [0, 1.6, 12], "size": [2, 2, 0.3], "layer": "MinorTarget",
///                    "tag": "Wood", "color": [0.6, 0.4, 0.2], "score": true},
///                   {"name": "Backdrop", "position": [0, 3, 24], "size": [60, 34, 0.1], "picture": "Pictures/Backgrounds/OTAGE"}]
///     }
class ThrowingRange {
public:
    struct Box {
        std::string name;
        Vector3 position{0, 0, 0};
        Vector3 rotation{0, 0, 0};
        Vector3 size{1, 1, 1};
        int layer = 0;
        std::string tag = "Untagged";
        Color color = Color::White();
        /// Scored by its layer when struck.
        bool score = false;
        /// A picture drawn across the box's front face instead of a plain block (a backdrop, a painted wall).
        std::string picture;
        /// Weapons strike it; a piece of scenery that is only seen ("solid": false, with a picture) has no collider.
        bool solid = true;
    };
    struct Config {
        bool hasCamera = false;
        Vector3 cameraPosition{0, 1.6f, 0};
        Vector3 cameraRotation{0, 0, 0};
        float fieldOfView = 60.f;
        /// The narrowest shape whose width the view keeps (0: none).
        float minAspect = 0.f;
        Color background{0.19f, 0.3f, 0.47f, 1.f};
        /// Tagged "MainCamera" (the mission's remarks and the weapons' depth tests then use it).
        bool cameraIsMain = false;
        std::vector<Box> objects;
    };

    /// Throws `ContentError` on bad values.
    static Config Read(const ContentNode& range);
    /// Builds the range; returns its camera (none when the scene had one or the range names none).
    static Camera* Build(Scene& scene, const Config& config);
    /// Most boxes a range may have.
    static constexpr size_t kMaxObjects = 256;
};

}  // namespace veka
