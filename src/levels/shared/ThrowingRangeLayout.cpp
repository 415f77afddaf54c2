/*
 * Reads a throwing range's settings, starting from the struct's defaults and replacing just the
 * values the node gives. The current value is passed as the fallback of each optional read, so the
 * defaults are kept in the struct alone. Vectors and the stand list are checked by hand, and a
 * failure is raised on the entry at fault.
 */
#include "levels/shared/ThrowingRangeLayout.h"

#include <string>

#include "platform/services/ContentFile.h"
#include "throwing/ContentValues.h"

namespace veka {

namespace {
// Upper limit in seconds, one hour, for the stands' times, the blowgun's rest and the power's
// times.
constexpr float kLong = 3600.f;

// The fallback is returned unchecked. A given value may lie on either bound: [1, 0.35] passes and
// [1, 1.2] fails.
Vector2 Line(const ContentNode& parent, const std::string& key, Vector2 fallback) {
    if (!parent.Has(key)) return fallback;
    const Vector2 v = ContentValues::Vec2(parent[key]);
    if (v.x < 0.f || v.x > 1.f || v.y < 0.f || v.y > 1.f) parent[key].Fail("two fractions of the screen, 0 to 1");
    return v;
}
}  // namespace

ThrowingRangeLayout ThrowingRangeLayout::Read(const ContentNode& node) {
    ThrowingRangeLayout l;
    if (node.Has("aimSurface")) {
        const ContentNode a = node["aimSurface"];
        if (a.Has("position")) l.aimSurfacePosition = ContentValues::Vec3(a["position"]);
        if (a.Has("size")) l.aimSurfaceSize = ContentValues::Vec3(a["size"]);
        // Also runs when "size" is left out, but the default sizes are positive, so it can fail
        // only on a given value.
        if (l.aimSurfaceSize.x <= 0.f || l.aimSurfaceSize.y <= 0.f || l.aimSurfaceSize.z <= 0.f) a["size"].Fail("three positive sizes");
    }
    if (node.Has("stands")) {
        const auto items = node["stands"].Items();
        // An empty list is refused; to keep the three default stands, "stands" must be left out.
        if (items.empty() || items.size() > kMaxStands)
            node["stands"].Fail("1 to " + std::to_string(kMaxStands) + " stands");
        // Without this the listed stands would be added to the defaults: two entries would give
        // five stands.
        l.stands.clear();
        for (const ContentNode& s : items) {
            // Values missing from an entry come from Stand's own defaults, such as 3 seconds up,
            // not from the default stand at the same place in the list.
            Stand stand;
            if (s.Has("position")) stand.position = ContentValues::Vec3(s["position"]);
            stand.upSeconds = ContentValues::Float(s, "upSeconds", stand.upSeconds, 0.1f, kLong);
            stand.downSeconds = ContentValues::Float(s, "downSeconds", stand.downSeconds, 0.f, kLong);
            stand.delay = ContentValues::Float(s, "delay", stand.delay, 0.f, kLong);
            l.stands.push_back(stand);
        }
    }
    if (node.Has("dummy")) {
        const ContentNode d = node["dummy"];
        l.dummyHeight = ContentValues::Float(d, "height", l.dummyHeight, 0.2f, 10.f);
        l.drop = ContentValues::Float(d, "drop", l.drop, 0.f, 20.f);
        l.moveSeconds = ContentValues::Float(d, "moveSeconds", l.moveSeconds, 0.f, 10.f);
        l.health = ContentValues::Float(d, "health", l.health, 0.1f, 1000.f);
        l.aidPixels = ContentValues::Float(d, "aidPixels", l.aidPixels, 0.f, 2000.f);
        l.dummyPicture = d.String("picture", l.dummyPicture);
        l.dummyScale = ContentValues::Float(d, "scale", l.dummyScale, 0.001f, 100.f);
        if (d.Has("reveal")) {
            l.reveal = ContentValues::Vec2(d["reveal"]);
            if (l.reveal.x <= 0.f || l.reveal.y <= 0.f) d["reveal"].Fail("a positive width and height");
        }
    }
    if (node.Has("cover")) {
        const ContentNode c = node["cover"];
        l.coverPicture = c.String("picture", l.coverPicture);
        l.coverScale = ContentValues::Float(c, "scale", l.coverScale, 0.001f, 100.f);
    }
    if (node.Has("swipe")) {
        const ContentNode s = node["swipe"];
        l.startSwipeLine = Line(s, "startSwipeLine", l.startSwipeLine);
        l.endSwipeLine = Line(s, "endSwipeLine", l.endSwipeLine);
        l.timeBetweenThrow = ContentValues::Float(s, "timeBetweenThrow", l.timeBetweenThrow, 0.f, 60.f);
        l.multiplyVelocity = ContentValues::Float(s, "multiplyVelocity", l.multiplyVelocity, 0.1f, 10.f);
        l.maxSwipe = s.Has("maxSwipe") ? s["maxSwipe"].Int(1, 10) : l.maxSwipe;
    }
    if (node.Has("blowgun")) {
        const ContentNode b = node["blowgun"];
        if (b.Has("rangeBlowEnergy")) {
            l.rangeBlowEnergy = ContentValues::Vec2(b["rangeBlowEnergy"]);
            // Three tests are enough: with shortest >= 0, longest <= 1 and shortest <= longest,
            // both lie within 0 to 1. [0.4, 0.3] fails the last one.
            if (l.rangeBlowEnergy.x < 0.f || l.rangeBlowEnergy.y > 1.f || l.rangeBlowEnergy.x > l.rangeBlowEnergy.y)
                b["rangeBlowEnergy"].Fail("a shortest and a longest cost, 0 <= shortest <= longest <= 1");
        }
        l.restSeconds = ContentValues::Float(b, "restSeconds", l.restSeconds, 0.f, kLong);
    }
    if (node.Has("power")) {
        const ContentNode p = node["power"];
        l.powerReloadTime = ContentValues::Float(p, "reloadTime", l.powerReloadTime, 0.f, kLong);
        l.powerPlayingTime = ContentValues::Float(p, "playingTime", l.powerPlayingTime, 0.f, kLong);
    }
    return l;
}

}  // namespace veka
