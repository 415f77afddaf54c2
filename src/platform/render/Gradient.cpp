/*
 * Sorts colour and alpha keys by time and samples the two tracks separately. SetKeys keeps both
 * non-empty and ordered, which Evaluate relies on when it reads front and back and searches
 * forward.
 */
#include "platform/render/Gradient.h"

#include <algorithm>

namespace veka {

void Gradient::SetKeys(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas) {
    if (colors.empty()) colors = {{Color::White(), 0}};
    if (alphas.empty()) alphas = {{1, 0}};
    // Stable order matters for equal times: the earlier key applies up to that time and the later
    // one right after it, giving a hard step.
    std::stable_sort(colors.begin(), colors.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphas.begin(), alphas.end(), [](auto& a, auto& b) { return a.time < b.time; });
    colors_ = std::move(colors);
    alphas_ = std::move(alphas);
}

Color Gradient::Evaluate(float t) const {
    t = math::Clamp01(t);
    Color c = colors_.front().color;
    if (t >= colors_.back().time) {
        c = colors_.back().color;
    } else {
        for (size_t i = 1; i < colors_.size(); ++i)
            if (t <= colors_[i].time) {
                const auto& a = colors_[i - 1];
                const auto& b = colors_[i];
                float f = b.time > a.time ? (t - a.time) / (b.time - a.time) : 0.f;
                // Before the first key its colour is held. With keys at 0.2 and 0.6, t = 0.3
                // blends by 0.25.
                c = Color::Lerp(a.color, b.color, t < a.time ? 0.f : f);
                break;
            }
    }
    float alpha = alphas_.front().alpha;
    if (t >= alphas_.back().time) {
        alpha = alphas_.back().alpha;
    } else {
        for (size_t i = 1; i < alphas_.size(); ++i)
            if (t <= alphas_[i].time) {
                const auto& a = alphas_[i - 1];
                const auto& b = alphas_[i];
                float f = b.time > a.time ? (t - a.time) / (b.time - a.time) : 0.f;
                alpha = t < a.time ? a.alpha : a.alpha + (b.alpha - a.alpha) * f;
                break;
            }
    }
    // Replaces whatever alpha the colour keys carried.
    c.a = alpha;
    return c;
}

}  // namespace veka
