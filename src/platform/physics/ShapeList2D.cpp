/*
 * Collects Box2D polygon and circle shapes, turning away input the engine could not hold.
 * AddPolygon cleans an outline and tries the cheapest split first: one hull, then a fan, then
 * triangles. Each piece goes through AddConvex, the one place where polygons are appended.
 */
#include "platform/physics/internal/ShapeList2D.h"

#include <cmath>

#include "platform/physics/PolygonTriangulator.h"

namespace veka {

namespace {
// Box2D welds points closer than half a linear slop and refuses flat hulls.
constexpr float kWeld = 0.5f * b2_linearSlop * 1.05f;
}

bool ShapeList2D::AddConvex(const Vector2* points, int count) {
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    b2Vec2 v[b2_maxPolygonVertices];
    float area2 = 0;
    for (int i = 0; i < count; ++i) {
        // NaN and infinity would slip through the comparisons below, so they are refused first.
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) return false;
        v[i].Set(points[i].x, points[i].y);
        // Compares against all earlier points, not just the neighbour, because welding could drop
        // the hull below three corners.
        for (int k = 0; k < i; ++k)
            if (b2DistanceSquared(v[i], v[k]) < kWeld * kWeld) return false;
    }
    for (int i = 0; i < count; ++i) {
        const Vector2& a = points[i];
        const Vector2& b = points[(i + 1) % count];
        area2 += a.x * b.y - b.x * a.y;
    }
    // area2 is twice the signed area; taking its magnitude lets either winding pass.
    if (std::abs(area2) < 1e-7f) return false;
    b2PolygonShape shape;
    shape.Set(v, count);
    polygons.push_back(shape);
    return true;
}

void ShapeList2D::AddPolygon(const std::vector<Vector2>& points) {
    const std::vector<Vector2> p = PolygonTriangulator::Clean(points, kWeld);
    if (p.size() < 3) return;
    if (PolygonTriangulator::IsConvex(p)) {
        if (int(p.size()) <= b2_maxPolygonVertices && AddConvex(p.data(), int(p.size()))) return;
        // A large convex path: fans of at most eight points around the first one.
        bool ok = true;
        // Neighbouring fans share an edge from p[0]. With 12 points the first takes 0 to 7 and the
        // second 0 and 7 to 11.
        for (size_t start = 1; start + 1 < p.size(); start += b2_maxPolygonVertices - 2) {
            Vector2 fan[b2_maxPolygonVertices];
            int n = 0;
            fan[n++] = p[0];
            for (size_t k = start; k < p.size() && n < b2_maxPolygonVertices; ++k) fan[n++] = p[k];
            ok = AddConvex(fan, n) && ok;
        }
        if (ok) return;
    }
    std::vector<std::array<Vector2, 3>> triangles;
    PolygonTriangulator::Triangulate(p, triangles);
    for (const auto& t : triangles) AddConvex(t.data(), 3);
}

void ShapeList2D::AddCircle(const Vector2& center, float radius) {
    // The negated test also catches a NaN radius.
    if (!(radius > 0.f) || !std::isfinite(radius)) return;
    b2CircleShape c;
    c.m_p.Set(center.x, center.y);
    c.m_radius = radius;
    circles.push_back(c);
}

}  // namespace veka
