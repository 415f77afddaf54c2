#pragma once
#include <epoxy/gl.h>

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/render/gl/GlFrame.h"

namespace veka {

/// Textured, coloured triangles gathered into runs of as few draws as possible, recorded into a `GlFrame`:
/// a run ends when the texture, the stencil mode or the alpha cutoff changes, or at `Flush`. `Execute` plays
/// the recorded steps back on OpenGL.
class GlBatch {
public:
    using Vertex = GlFrame::Vertex;
    /// How the stencil (sprite masks) applies to what follows.
    enum class Stencil : uint32_t { Off, Inside, Outside, Write };

    /// The vertex buffer, sized for `vertexCapacity` vertices at first (it grows with the frames).
    void Init(size_t vertexCapacity);
    ~GlBatch();

    /// Records into `frame` from now on.
    void Record(GlFrame& frame);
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
    /// Ends the current run.
    void Flush();

    /// Puts the frame's vertices in the vertex buffer (before its steps are executed).
    void Upload(const GlFrame& frame);
    /// Plays one of the batch's steps (`Batch`, `Cutoff`, `Stencil`, `Draw`).
    void Execute(const GlFrame::Command& command, const GlFrame& frame) const;
    /// The context is gone: drop the buffer names without deleting them.
    void Forget() { vao_ = vbo_ = 0; }

    static Vertex MakeVertex(const Vector3& p, const Vector2& uv, const Color& c);
    /// Draws recorded this frame.
    int drawCalls = 0;
    GLuint program = 0;
    GLint viewProjLocation = -1;
    GLint cutoffLocation = -1;

private:
    GlFrame* frame_ = nullptr;
    size_t runStart_ = 0;
    size_t capacity_ = 0;
    GLuint vao_ = 0, vbo_ = 0;
    GLuint texture_ = 0;
    Stencil stencil_ = Stencil::Off;
    uint8_t stencilRef_ = 1, stencilBits_ = 0x01;
    float cutoff_ = 0.f;
};

}  // namespace veka
