#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace veka {

/// A set of object layers, one bit per layer; also the table of the 32 layer names.
struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr int kEverything = -1;
    static constexpr int kNothing = 0;

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && ((unsigned(value) >> layer) & 1u) != 0;
    }

    /// The layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    /// The name of a layer; empty for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer);
    /// The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    /// Names a layer from 8 up (the first eight are the engine's own); false when refused.
    static bool SetLayerName(int layer, std::string name);
};

/// Layer numbers the engine and the game rely on.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int MajorTarget = 8;
inline constexpr int Target = 9;
inline constexpr int MinorTarget = 10;
/// Invisible surfaces that aim rays are projected on.
inline constexpr int ProjectionPlane = 11;
inline constexpr int Helper = 12;
inline constexpr int Projectile = 13;
inline constexpr int Obstacle = 14;
}  // namespace Layers

}  // namespace veka
