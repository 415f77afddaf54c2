#pragma once
#include "platform/core/Math.h"

namespace veka {

/// An axis-aligned rectangle in screen pixels (origin bottom-left) or canvas units.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    /// Edges included; an empty or inverted rectangle contains nothing.
    bool Contains(Vector2 p) const {
        return width > 0 && height > 0 && p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

}  // namespace veka
