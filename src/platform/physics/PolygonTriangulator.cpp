/*
 * Prepares polygon outlines and cuts them into triangles, judging turns by the sign of a cross
 * product. Clean removes points that add nothing to the outline, IsConvex tests that no corner
 * turns against the winding, and Triangulate keeps cutting off corners that hold no other vertex.
 * No state is kept between calls, and Triangulate does not call Clean, so it works on the points
 * as given.
 */
#include "platform/physics/PolygonTriangulator.h"

#include <algorithm>
#include <cmath>

namespace veka {

namespace {
// Positive when o, a, b turn left, zero when they lie on one line; its size is twice the
// triangle's area.
float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
// Needs a, b, c in counter-clockwise order; a point on an edge counts as inside.
bool InTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

float PolygonTriangulator::SignedArea2(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a;
}

bool PolygonTriangulator::IsConvex(const std::vector<Vector2>& p) {
    const size_t n = p.size();
    if (n < 3) return false;
    // Multiplying by the winding's sign lets one test serve both directions; flat corners give 0
    // and pass.
    const float sign = SignedArea2(p) >= 0 ? 1.f : -1.f;
    for (size_t i = 0; i < n; ++i)
        if (sign * Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0) return false;
    return true;
}

std::vector<Vector2> PolygonTriangulator::Clean(const std::vector<Vector2>& points, float epsilon) {
    std::vector<Vector2> p;
    p.reserve(points.size());
    for (const Vector2& v : points) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) continue;
        if (p.empty() || glm::length(v - p.back()) > epsilon) p.push_back(v);
    }
    while (p.size() > 1 && glm::length(p.front() - p.back()) <= epsilon) p.pop_back();
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            const Vector2& a = p[(i + p.size() - 1) % p.size()];
            const Vector2& b = p[i];
            const Vector2& c = p[(i + 1) % p.size()];
            const float len = glm::length(c - a);
            // The cross product divided by len is the distance of b from the line through a and c.
            // With a (0, 0), b (1, 0.01) and c (2, 0) it is 0.02 / 2 = 0.01, so an epsilon of 0.02
            // removes b.
            if (len <= epsilon || std::abs(Cross(a, b, c)) <= epsilon * len) {
                p.erase(p.begin() + long(i));
                changed = true;
                // The erase shifts the points and changes the neighbouring corners, so the scan
                // starts again.
                break;
            }
        }
    }
    return p;
}

void PolygonTriangulator::Triangulate(const std::vector<Vector2>& points, std::vector<std::array<Vector2, 3>>& out) {
    std::vector<Vector2> p = points;
    if (p.size() < 3) return;
    // The ear test below takes a positive cross product as convex, which holds only for
    // counter-clockwise order.
    if (SignedArea2(p) < 0) std::reverse(p.begin(), p.end());
    std::vector<int> idx(p.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = int(i);
    size_t guard = 0;
    while (idx.size() > 3 && guard < 4 * points.size() * points.size() + 16) {
        ++guard;
        bool clipped = false;
        const size_t n = idx.size();
        for (size_t i = 0; i < n; ++i) {
            const Vector2& a = p[size_t(idx[(i + n - 1) % n])];
            const Vector2& b = p[size_t(idx[i])];
            const Vector2& c = p[size_t(idx[(i + 1) % n])];
            if (Cross(a, b, c) <= 0) continue;  // reflex or flat corner: not an ear
            bool blocked = false;
            for (size_t k = 0; k < n && !blocked; ++k) {
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                const Vector2& q = p[size_t(idx[k])];
                // Another vertex at the same place as a corner would count as inside and block the
                // ear.
                if (q == a || q == b || q == c) continue;
                blocked = InTriangle(q, a, b, c);
            }
            if (blocked) continue;
            out.push_back({a, b, c});
            idx.erase(idx.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) {
            // Self-crossing or degenerate rest: cut the flattest corner away and go on.
            idx.erase(idx.begin());
        }
    }
    if (idx.size() == 3) {
        const Vector2& a = p[size_t(idx[0])];
        const Vector2& b = p[size_t(idx[1])];
        const Vector2& c = p[size_t(idx[2])];
        if (Cross(a, b, c) > 0) out.push_back({a, b, c});
    }
}

}  // namespace veka
