/*
 * Turns content nodes into checked numbers, vectors, colours and layer masks. Bad input goes to
 * the node's Fail with a phrase saying what was expected, and the code after each such call relies
 * on Fail not returning.
 */
#include "throwing/ContentValues.h"

#include <nlohmann/json.hpp>

#include "platform/services/ContentFile.h"

namespace veka {

namespace {
std::string Number(float v) {
    // to_string writes six decimals: 0.5 goes from "0.500000" to "0.5", and 200 from "200.000000"
    // to "200", the point keeping its own zeros from being stripped.
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::vector<float> Numbers(const ContentNode& node, size_t count) {
    // The array test comes first because an object with the same number of members would pass the
    // size test.
    if (!node.json().is_array() || node.size() != count) node.Fail("an array of " + std::to_string(count) + " numbers");
    std::vector<float> out;
    for (size_t i = 0; i < count; ++i) out.push_back(node[i].Float());
    return out;
}
}  // namespace

float ContentValues::Float(const ContentNode& node, float min, float max) {
    const float v = node.Float();
    // Both limits are themselves allowed.
    if (v < min || v > max) node.Fail("a number from " + Number(min) + " to " + Number(max));
    return v;
}

float ContentValues::Float(const ContentNode& parent, const std::string& key, float fallback, float min, float max) {
    // The fallback is returned without a range check; a key that is present but bad fails instead
    // of falling back.
    return parent.Has(key) ? Float(parent[key], min, max) : fallback;
}

Vector2 ContentValues::Vec2(const ContentNode& node) {
    const auto v = Numbers(node, 2);
    return {v[0], v[1]};
}

Vector3 ContentValues::Vec3(const ContentNode& node) {
    const auto v = Numbers(node, 3);
    return {v[0], v[1], v[2]};
}

Color ContentValues::ColorOf(const ContentNode& node) {
    if (!node.json().is_array() || (node.size() != 3 && node.size() != 4))
        node.Fail("a colour: 3 or 4 numbers from 0 to 1");
    // Alpha starts at 1, so three numbers give an opaque colour.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < node.size(); ++i) c[i] = Float(node[i], 0.f, 1.f);
    return {c[0], c[1], c[2], c[3]};
}

std::vector<std::string> ContentValues::Strings(const ContentNode& node) {
    std::vector<std::string> out;
    for (const ContentNode& item : node.Items()) out.push_back(item.String());
    return out;
}

LayerMask ContentValues::Mask(const ContentNode& node) { return Mask(Strings(node), node); }

LayerMask ContentValues::Mask(const std::vector<std::string>& names, const ContentNode& where) {
    // Repeated names change nothing, and an empty list gives a mask with no layers.
    unsigned mask = 0;
    for (const std::string& n : names) {
        const int layer = LayerMask::NameToLayer(n);
        if (layer < 0) where.Fail("layer names (\"" + n + "\" is none)");
        mask |= 1u << layer;
    }
    return LayerMask(int(mask));
}

}  // namespace veka
