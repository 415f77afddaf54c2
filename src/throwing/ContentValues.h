#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/LayerMask.h"

namespace veka {

class ContentNode;

/// Reading the small value kinds of the throwing data: numbers in a range, vectors, colours, layer lists.
class ContentValues {
public:
    static float Float(const ContentNode& node, float min, float max);
    static float Float(const ContentNode& parent, const std::string& key, float fallback, float min, float max);
    static Vector2 Vec2(const ContentNode& node);
    static Vector3 Vec3(const ContentNode& node);
    static Color ColorOf(const ContentNode& node);
    static std::vector<std::string> Strings(const ContentNode& node);
    /// The mask of named layers; an unknown name is an error.
    static LayerMask Mask(const ContentNode& node);
    static LayerMask Mask(const std::vector<std::string>& names, const ContentNode& where);
};

}  // namespace veka
