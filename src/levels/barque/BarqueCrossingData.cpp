/*
 * Reads a crossing's steps and stops at the first bad value, blaming the node it came from.
 * Per-mode arrays are checked whole but kept as nodes, so picking a mode is left to the caller.
 */
#include "levels/barque/BarqueCrossingData.h"

namespace veka {

namespace {
ContentNode PerMode(const ContentNode& step, const char* key) {
    ContentNode node = step[key];
    if (node.size() != 3) node.Fail("an array of three (APPRENTI, NINJA, ELITE)");
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    for (const ContentNode& entry : node.Items())
        if (!(entry.Float() >= 0.f)) entry.Fail("a number not below 0");
    return node;
}
}  // namespace

BarqueCrossingData BarqueCrossingData::Read(const ContentNode& steps) {
    BarqueCrossingData out;
    for (const ContentNode& node : steps.Items()) {
        Step step;
        // The names must stay in the order of the `Kind` enumerators.
        step.kind = Kind(node["kind"].Enum({"ravens", "squalls"}));
        step.secondToNextCall = PerMode(node, "secondToNextCall");
        step.speed = PerMode(node, "speed");
        step.damage = node["damage"].Float();
        if (!(step.damage >= 0.f)) node["damage"].Fail("a damage not below 0");
        out.steps.push_back(step);
    }
    if (out.steps.empty()) steps.Fail("at least one step of ravens or squalls");
    return out;
}

}  // namespace veka
