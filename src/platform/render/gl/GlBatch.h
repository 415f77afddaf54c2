#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace veka {

/// Textured, coloured triangles gathered into one buffer and drawn in as few calls as possible: a call ends
/// when the texture or the stencil mode changes, or at `Flush`.
class GlBatch {
public:
    struct Vertex {
        float x, y, z;
        float u, v;
        uint8_t r, g, b, a;
    };
    /// How the stencil (sprite masks) applies to what follows.
    enum class Stencil { Off, Inside, Outside, Write };

    void Init(size_t maxVertices);
    ~GlBatch();

    /// Starts a run with a view-projection; resets the state.
    void Begin(const Matrix4& viewProjection);
    void SetTexture(GLuint texture);
    /// `ref` and `bits`: the stencil value a mask writes (or a sprite compares with) and the stencil bits used.
    void SetStencil(Stencil mode, uint8_t ref = 1, uint8_t bits = 0x01);
    /// Discards texels at or below this alpha (masks write their shape with it).
    void SetAlphaCutoff(float cutoff);
    void Quad(const Vector3 corners[4], const Vector4& uv, const Color& color);
    /// Quad with per-corner colours, corners counter-clockwise from bottom-left, uvs likewise.
    void Quad(const Vector3 corners[4], const Vector2 uvs[4], const Color colors[4]);
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void Flush();
    /// The context is gone: drop the buffer names without deleting them.
    void Forget() { vao_ = vbo_ = 0; }

    static Vertex MakeVertex(const Vector3& p, const Vector2& uv, const Color& c);
    int drawCalls = 0;
    GLuint program = 0;
    GLint viewProjLocation = -1;
    GLint cutoffLocation = -1;

private:
    void Reserve(size_t n);
    std::vector<Vertex> vertices_;
    size_t maxVertices_ = 0;
    GLuint vao_ = 0, vbo_ = 0;
    GLuint texture_ = 0;
    Stencil stencil_ = Stencil::Off;
    uint8_t stencilRef_ = 1, stencilBits_ = 0x01;
    float cutoff_ = 0.f;
};

}  // namespace veka
