#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace veka {

/// Colour along 0..1 from colour keys and alpha keys (each sorted by time, linear in between).
class Gradient {
public:
    struct ColorKey {
        Color color;
        float time;
    };
    struct AlphaKey {
        float alpha;
        float time;
    };
    Gradient() = default;
    /// Two-key gradient from `a` to `b`, alpha included.
    Gradient(const Color& a, const Color& b) { SetKeys({{a, 0}, {b, 1}}, {{a.a, 0}, {b.a, 1}}); }

    void SetKeys(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas);
    const std::vector<ColorKey>& colorKeys() const { return colors_; }
    const std::vector<AlphaKey>& alphaKeys() const { return alphas_; }
    Color Evaluate(float t) const;

private:
    std::vector<ColorKey> colors_{{Color::White(), 0}, {Color::White(), 1}};
    std::vector<AlphaKey> alphas_{{1, 0}, {1, 1}};
};

/// A width along 0..1: linear between a start and an end value.
struct WidthCurve {
    float start = 1.f;
    float end = 1.f;
    float Evaluate(float t) const { return start + (end - start) * math::Clamp01(t); }
};

}  // namespace veka
