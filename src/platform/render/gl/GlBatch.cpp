/*
 * Gathers triangles into runs that share one state, and later replays them with OpenGL. While
 * recording, vertices and commands go into a GlFrame without any OpenGL call: Record chooses the
 * frame, Begin starts a batch, and a change of texture, cutoff or stencil closes the current run
 * through Flush. The last run needs a Flush of its own. For drawing, Upload sends the frame's
 * vertices to the buffer, and Execute then carries out the commands one by one, with the context
 * current.
 */
#include "platform/render/gl/GlBatch.h"

#include <algorithm>
#include <bit>

#include <glm/gtc/type_ptr.hpp>

namespace veka {

namespace {
// Clamps, then rounds to the nearest byte: 0.5 becomes 128.
uint8_t B(float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
using Op = GlFrame::Op;
}  // namespace

GlBatch::Vertex GlBatch::MakeVertex(const Vector3& p, const Vector2& uv, const Color& c) {
    return {p.x, p.y, p.z, uv.x, uv.y, B(c.r), B(c.g), B(c.b), B(c.a)};
}

// Needs a current context. The capacity counts vertices, not bytes. The attribute numbers 0, 1 and
// 2 for position, texture coordinates and colour must match the shader, and the colour bytes reach
// it as 0 to 1.
void GlBatch::Init(size_t vertexCapacity) {
    capacity_ = vertexCapacity;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, x));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, u));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), (void*)offsetof(Vertex, r));
    glBindVertexArray(0);
}

GlBatch::~GlBatch() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Starts at the end of what the frame already holds, so that those vertices do not fall into this
// batch's first run. The frame is kept by pointer and must outlive the recording.
void GlBatch::Record(GlFrame& frame) {
    frame_ = &frame;
    runStart_ = frame.vertices.size();
}

void GlBatch::Begin(const Matrix4& viewProjection) {
    // Pending vertices still belong to the previous matrix, so they are closed off first. The
    // fields below are then set to the state that Execute establishes for Op::Batch; if the two
    // differed, the setters would skip changes that are needed.
    Flush();
    frame_->Add(Op::Batch, 0, 0, 0, 0, 0, glm::value_ptr(viewProjection), 16);
    cutoff_ = 0.f;
    texture_ = 0;
    stencil_ = Stencil::Off;
    stencilRef_ = 1;
    stencilBits_ = 0x01;
}

void GlBatch::SetTexture(GLuint texture) {
    if (texture == texture_) return;
    // Flush records the draw with the current texture_, so it has to come before the change.
    Flush();
    texture_ = texture;
}

void GlBatch::SetAlphaCutoff(float cutoff) {
    if (cutoff == cutoff_) return;
    Flush();
    cutoff_ = cutoff;
    // The command's fields are integers, so the float travels as its bits and Execute turns it
    // back.
    frame_->Add(Op::Cutoff, std::bit_cast<uint32_t>(cutoff));
}

void GlBatch::SetStencil(Stencil mode, uint8_t ref, uint8_t bits) {
    // With the stencil off, reference and bits have no effect, so a difference in them alone does
    // not break the run.
    if (mode == stencil_ && (mode == Stencil::Off || (ref == stencilRef_ && bits == stencilBits_))) return;
    Flush();
    stencil_ = mode;
    stencilRef_ = ref;
    stencilBits_ = bits;
    frame_->Add(Op::Stencil, uint32_t(mode), ref, bits);
}

void GlBatch::Quad(const Vector3 c[4], const Vector4& uv, const Color& color) {
    // Corners go round the quad: the first two take the uv's w as their vertical coordinate, the
    // last two its y.
    const Vector2 uvs[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
    const Color colors[4] = {color, color, color, color};
    Quad(c, uvs, colors);
}

void GlBatch::Quad(const Vector3 c[4], const Vector2 uvs[4], const Color colors[4]) {
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = MakeVertex(c[i], uvs[i], colors[i]);
    auto& out = frame_->vertices;
    // Two triangles, 0-1-2 and 0-2-3, share the diagonal from corner 0 to corner 2.
    out.push_back(v[0]);
    out.push_back(v[1]);
    out.push_back(v[2]);
    out.push_back(v[0]);
    out.push_back(v[2]);
    out.push_back(v[3]);
}

void GlBatch::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    auto& out = frame_->vertices;
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

void GlBatch::Flush() {
    const size_t end = frame_->vertices.size();
    // An empty run records nothing, so several state changes in a row cost no draw. A run from 6
    // to 18 is recorded as first vertex 6, count 12.
    if (end == runStart_) return;
    frame_->Add(Op::Draw, uint32_t(runStart_), uint32_t(end - runStart_), texture_);
    runStart_ = end;
    ++drawCalls;
}

void GlBatch::Upload(const GlFrame& frame) {
    if (frame.vertices.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // A fresh store each frame (orphaning) so that the driver need not wait for the previous draws.
    capacity_ = std::max(capacity_, frame.vertices.size());
    // The buffer keeps its name, so the vertex array set up in Init still points to it. The
    // capacity only grows, to fit the largest frame so far.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(frame.vertices.size() * sizeof(Vertex)), frame.vertices.data());
}

// Draw commands index into the uploaded buffer, so Upload of the same frame comes first. Each case
// that needs the program binds it itself and does not rely on what ran between two commands.
void GlBatch::Execute(const GlFrame::Command& c, const GlFrame& frame) const {
    switch (c.op) {
        case Op::Batch:
            glUseProgram(program);
            glUniformMatrix4fv(viewProjLocation, 1, GL_FALSE, &frame.params[c.p]);
            glUniform1f(cutoffLocation, 0.f);
            glDisable(GL_STENCIL_TEST);
            // The masks are opened again after a stencil write; left closed, they would also limit
            // later clears.
            glStencilMask(0xff);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            break;
        case Op::Cutoff:
            glUseProgram(program);
            glUniform1f(cutoffLocation, std::bit_cast<float>(c.a));
            break;
        case Op::Stencil:
            switch (Stencil(c.a)) {
                case Stencil::Off:
                    glDisable(GL_STENCIL_TEST);
                    glStencilMask(0xff);
                    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                    break;
                // Marks a shape without showing it: colour output is closed, and the reference is
                // written to the chosen bits where the pixel also passes the depth test.
                case Stencil::Write:
                    glEnable(GL_STENCIL_TEST);
                    glStencilMask(c.c);
                    glStencilFunc(GL_ALWAYS, GLint(c.b), c.c);
                    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
                    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                    break;
                case Stencil::Inside:
                case Stencil::Outside:
                    glEnable(GL_STENCIL_TEST);
                    glStencilMask(0xff);
                    // Only the chosen bits are compared. With bits 0x01 and reference 0x01, a
                    // stored 0x03 counts as inside. The stencil itself is left unchanged.
                    glStencilFunc(Stencil(c.a) == Stencil::Inside ? GL_EQUAL : GL_NOTEQUAL, GLint(c.b), c.c);
                    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                    break;
            }
            break;
        case Op::Draw:
            glUseProgram(program);
            glBindVertexArray(vao_);
            glActiveTexture(GL_TEXTURE0);
            // The texture comes with each draw, which is why changing it needs no command of its
            // own.
            glBindTexture(GL_TEXTURE_2D, c.c);
            glDrawArrays(GL_TRIANGLES, GLint(c.a), GLsizei(c.b));
            glBindVertexArray(0);
            break;
        default: break;
    }
}

}  // namespace veka
