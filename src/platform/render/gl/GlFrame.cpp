/*
 * Keeps a frame's steps, numbers and vertices in three flat arrays that are filled by appending
 * and compared byte for byte.
 */
#include "platform/render/gl/GlFrame.h"

namespace veka {

void GlFrame::Reserve(size_t commandCount, size_t paramCount, size_t vertexCount) {
    commands.reserve(commandCount);
    params.reserve(paramCount);
    vertices.reserve(vertexCount);
}

void GlFrame::Clear() {
    commands.clear();
    params.clear();
    vertices.clear();
}

void GlFrame::Add(Op op, uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, const float* numbers,
                  size_t count) {
    // `p` is taken before the numbers go in: with 16 already stored, this step's numbers start at
    // index 16.
    commands.push_back({op, a, b, c, d, e, uint32_t(params.size())});
    params.insert(params.end(), numbers, numbers + count);
}

bool GlFrame::SameAs(const GlFrame& other) const {
    return SameBytes(commands, other.commands) && SameBytes(params, other.params) &&
           SameBytes(vertices, other.vertices);
}

}  // namespace veka
