#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "persistence/SaveCodec.h"
#include "platform/core/Math.h"
#include "platform/render/ViewGeometry.h"
#include "common/OrderedMap.h"

namespace veka {

class Camera;
class Collider2D;

/// Static helpers: the save codec, clones, and small vector operations.
class MyExtensions {
public:
    /// None for a missing object; else the object's stream as a new byte array.
    static std::optional<std::vector<uint8_t>> SerializeToByteArray(const SaveData* obj);

    /// None for a missing array; else the decoded object, which must be a `T` (only the save is known).
    template <class T>
    static nrbf::Result<std::shared_ptr<T>> Deserialize(const std::vector<uint8_t>* bytes) {
        static_assert(std::is_same_v<T, SaveData>, "the save is the only serialised type");
        if (!bytes) return std::shared_ptr<T>();
        return DecodeSave(std::span<const uint8_t>(*bytes));
    }

    /// A new map with the same keys in the same order, each value cloned.
    template <class K, class V>
    static OrderedMap<K, V> Clone(const OrderedMap<K, V>& map) {
        OrderedMap<K, V> out;
        for (const auto& e : map) out.Insert(e.key, CloneValue(e.value));
        return out;
    }
    /// A new array holding a clone of each element, in order.
    template <class T>
    static std::vector<T> Clone(const std::vector<T>& array) {
        std::vector<T> out;
        out.reserve(array.size());
        for (const auto& v : array) out.push_back(CloneValue(v));
        return out;
    }

    // The vector and screen operations, kept under their usual names (see `ViewGeometry`).
    static Vector2 Rotate(Vector2 v, float degrees) { return ViewGeometry::Rotate(v, degrees); }
    static Vector2 ToVector2(Vector3 v, Vector3 up) { return ViewGeometry::ToVector2(v, up); }
    static Vector3 ToVector3(Vector2 v, Vector3 up) { return ViewGeometry::ToVector3(v, up); }
    static bool inScreen(Vector3 p) { return ViewGeometry::InScreen(p); }
    static bool inCameraView(Vector3 v, const Camera& camera) { return ViewGeometry::InCameraView(v, camera); }
    static Vector2 ClosestPoint(const Collider2D& collider, Vector2 point) { return ViewGeometry::ClosestPoint(collider, point); }

private:
    template <class T>
    static T CloneValue(const T& v) {
        if constexpr (requires { v->Clone(); }) return v ? v->Clone() : T{};
        else if constexpr (requires { v.Clone(); }) return v.Clone();
        else return v;
    }
};

}  // namespace veka
