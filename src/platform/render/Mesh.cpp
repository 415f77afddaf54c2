/*
 * Generates the primitive meshes in code and measures mesh bounds. Build appends a shape's parts
 * to one mesh through helpers that note the current vertex count first, so their indices stay
 * right whatever was added before. Bounds come last, over the finished vertices. Mesh::Primitive
 * keeps each built mesh and hands the same object to later callers.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace veka {

namespace {
constexpr float kPi = 3.14159265358979f;

// The corners must go around the quad in order, since both triangles share the diagonal from a to
// c. No vertex is shared between quads, which keeps cube edges sharp: 24 vertices for 8 corners.
void AddQuad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    uint32_t base = uint32_t(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.normals.insert(m.normals.end(), {n, n, n, n});
    m.uv.insert(m.uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A surface of revolution around Y: rings from bottom to top given by (radius, y, normal y) profiles.
void Lathe(Mesh& m, const std::vector<Vector3>& profile, int segments) {
    uint32_t base = uint32_t(m.vertices.size());
    for (size_t r = 0; r < profile.size(); ++r) {
        float radius = profile[r].x, y = profile[r].y, ny = profile[r].z;
        // The last vertex of a ring repeats the first one's position so that u can reach 1 at the
        // seam; 24 segments give 25 vertices.
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * float(s) / float(segments);
            float cx = std::cos(a), cz = std::sin(a);
            m.vertices.push_back({radius * cx, y, radius * cz});
            // Horizontal part of a unit normal: ny = 0.6 leaves 0.8. The clamp stops rounding from
            // giving a negative argument, whose root would be NaN.
            float nr = std::sqrt(std::max(0.f, 1 - ny * ny));
            m.normals.push_back(glm::normalize(Vector3(nr * cx, ny, nr * cz) + Vector3(0, 1e-6f, 0)));
            // v follows the ring number, not the height; a profile needs at least two rings, or
            // this divides by zero.
            m.uv.push_back({float(s) / float(segments), float(r) / float(profile.size() - 1)});
        }
    }
    uint32_t stride = uint32_t(segments + 1);
    for (uint32_t r = 0; r + 1 < profile.size(); ++r)
        for (uint32_t s = 0; s < uint32_t(segments); ++s) {
            // With base 0 and a stride of 25, r = 1 and s = 2 give 27 and 28 on the lower ring, 52
            // and 53 above them.
            uint32_t i0 = base + r * stride + s, i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
            m.triangles.insert(m.triangles.end(), {i0, i2, i1, i1, i2, i3});
        }
}

void Disc(Mesh& m, float y, float radius, float ny, int segments) {
    uint32_t center = uint32_t(m.vertices.size());
    m.vertices.push_back({0, y, 0});
    m.normals.push_back({0, ny, 0});
    m.uv.push_back({0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * float(s) / float(segments);
        m.vertices.push_back({radius * std::cos(a), y, radius * std::sin(a)});
        m.normals.push_back({0, ny, 0});
        m.uv.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (uint32_t s = 0; s < uint32_t(segments); ++s) m.triangles.insert(m.triangles.end(), {center, center + 1 + s, center + 2 + s});
}

std::shared_ptr<Mesh> Build(PrimitiveType type) {
    auto m = std::make_shared<Mesh>();
    const float h = 0.5f;
    switch (type) {
        case PrimitiveType::Cube:
            AddQuad(*m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
            AddQuad(*m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
            AddQuad(*m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
            AddQuad(*m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
            AddQuad(*m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
            AddQuad(*m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
            break;
        case PrimitiveType::Quad:
            AddQuad(*m, {-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}, {0, 0, -1});
            break;
        case PrimitiveType::Plane:
            AddQuad(*m, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
            break;
        case PrimitiveType::Sphere: {
            std::vector<Vector3> profile;
            for (int r = 0; r <= 16; ++r) {
                float a = -kPi / 2 + kPi * float(r) / 16.f;
                profile.push_back({h * std::cos(a), h * std::sin(a), std::sin(a)});
            }
            Lathe(*m, profile, 24);
            break;
        }
        case PrimitiveType::Cylinder:
            // Wall and caps keep separate rim vertices, because the wall needs sideways normals
            // there and the caps vertical ones.
            Lathe(*m, {{h, -1, 0}, {h, 1, 0}}, 24);
            Disc(*m, 1, h, 1, 24);
            Disc(*m, -1, h, -1, 24);
            break;
        case PrimitiveType::Capsule: {
            std::vector<Vector3> profile;
            for (int r = 0; r <= 8; ++r) {
                float a = -kPi / 2 + (kPi / 2) * float(r) / 8.f;
                profile.push_back({h * std::cos(a), -h + h * std::sin(a), std::sin(a)});
            }
            // The equator enters the profile twice, at y = -0.5 and y = 0.5, and Lathe joins those
            // two rings into the straight wall.
            for (int r = 0; r <= 8; ++r) {
                float a = (kPi / 2) * float(r) / 8.f;
                profile.push_back({h * std::cos(a), h + h * std::sin(a), std::sin(a)});
            }
            Lathe(*m, profile, 24);
            break;
        }
    }
    m->RecalculateBounds();
    return m;
}
}  // namespace

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
    static std::shared_ptr<Mesh> cache[6];
    // The enum value is the index, so the array must grow with PrimitiveType. Changing a returned
    // mesh changes it for everyone using that primitive.
    auto& slot = cache[int(type)];
    if (!slot) slot = Build(type);
    return slot;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = Vector3(0);
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies away from it.
    boundsMin = boundsMax = vertices[0];
    for (const auto& v : vertices) {
        boundsMin = glm::min(boundsMin, v);
        boundsMax = glm::max(boundsMax, v);
    }
}

}  // namespace veka
