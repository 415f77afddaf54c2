#include "platform/render/gl/GlBatch.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

namespace veka {

namespace {
uint8_t B(float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

GlBatch::Vertex GlBatch::MakeVertex(const Vector3& p, const Vector2& uv, const Color& c) {
    return {p.x, p.y, p.z, uv.x, uv.y, B(c.r), B(c.g), B(c.b), B(c.a)};
}

void GlBatch::Init(size_t maxVertices) {
    maxVertices_ = maxVertices;
    vertices_.reserve(maxVertices);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(maxVertices * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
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

void GlBatch::Begin(const Matrix4& viewProjection) {
    vertices_.clear();
    glUseProgram(program);
    glUniformMatrix4fv(viewProjLocation, 1, GL_FALSE, glm::value_ptr(viewProjection));
    cutoff_ = 0.f;
    glUniform1f(cutoffLocation, 0.f);
    texture_ = 0;
    stencil_ = Stencil::Off;
    stencilRef_ = 1;
    stencilBits_ = 0x01;
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xff);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void GlBatch::SetTexture(GLuint texture) {
    if (texture == texture_) return;
    Flush();
    texture_ = texture;
}

void GlBatch::SetAlphaCutoff(float cutoff) {
    if (cutoff == cutoff_) return;
    Flush();
    cutoff_ = cutoff;
    glUniform1f(cutoffLocation, cutoff);
}

void GlBatch::SetStencil(Stencil mode, uint8_t ref, uint8_t bits) {
    if (mode == stencil_ && (mode == Stencil::Off || (ref == stencilRef_ && bits == stencilBits_))) return;
    Flush();
    stencil_ = mode;
    stencilRef_ = ref;
    stencilBits_ = bits;
    switch (mode) {
        case Stencil::Off:
            glDisable(GL_STENCIL_TEST);
            glStencilMask(0xff);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            break;
        case Stencil::Write:
            glEnable(GL_STENCIL_TEST);
            glStencilMask(bits);
            glStencilFunc(GL_ALWAYS, ref, bits);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            break;
        case Stencil::Inside:
        case Stencil::Outside:
            glEnable(GL_STENCIL_TEST);
            glStencilMask(0xff);
            glStencilFunc(mode == Stencil::Inside ? GL_EQUAL : GL_NOTEQUAL, ref, bits);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            break;
    }
}

void GlBatch::Reserve(size_t n) {
    if (vertices_.size() + n > maxVertices_) Flush();
}

void GlBatch::Quad(const Vector3 c[4], const Vector4& uv, const Color& color) {
    const Vector2 uvs[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
    const Color colors[4] = {color, color, color, color};
    Quad(c, uvs, colors);
}

void GlBatch::Quad(const Vector3 c[4], const Vector2 uvs[4], const Color colors[4]) {
    Reserve(6);
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = MakeVertex(c[i], uvs[i], colors[i]);
    vertices_.push_back(v[0]);
    vertices_.push_back(v[1]);
    vertices_.push_back(v[2]);
    vertices_.push_back(v[0]);
    vertices_.push_back(v[2]);
    vertices_.push_back(v[3]);
}

void GlBatch::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    Reserve(3);
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

void GlBatch::Flush() {
    if (vertices_.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Orphan the buffer so the driver need not wait for the previous draw.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(maxVertices_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
    ++drawCalls;
    vertices_.clear();
}

}  // namespace veka
