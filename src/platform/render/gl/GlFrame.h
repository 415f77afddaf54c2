#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

namespace veka {

/// One frame's drawing as data, in the order OpenGL is asked for it: a frame equal to the one on screen
/// need not be drawn again, and the one on screen can be drawn again for a screenshot.
class GlFrame {
public:
    struct Vertex {
        float x, y, z;
        float u, v;
        uint8_t r, g, b, a;
    };
    enum class Op : uint32_t {
        Begin,              // a: post effects on, b × c: frame size
        View,               // a, b, c, d: viewport; e: clear bits; params: background rgb
        Depth,              // a: depth test on, b: depth written
        Batch,              // params: view-projection; resets the batch state
        Cutoff,             // a: alpha cutoff (float bits)
        Stencil,            // a: mode, b: ref, c: bits
        Draw,               // a: first vertex, b: count, c: texture
        Mesh,               // a: vertex array, b: index count, c: texture, d: lit; params: model, view-projection,
                            // normal matrix, colour, picture scroll
        ClearGroupStencil,  // the upper stencil bits that sorting groups' masks use
        Post,               // params: blur strength, vignette strength, vignette rgba
        Interface,          // b × c: frame size
        EndView,
    };
    /// One step; `p` is where its numbers start in `params`.
    struct Command {
        Op op;
        uint32_t a, b, c, d, e;
        uint32_t p;
    };

    void Reserve(size_t commandCount, size_t paramCount, size_t vertexCount);
    void Clear();
    void Add(Op op, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0, uint32_t d = 0, uint32_t e = 0,
             const float* numbers = nullptr, size_t count = 0);
    /// Same steps, numbers and vertices, bit for bit.
    bool SameAs(const GlFrame& other) const;

    std::vector<Command> commands;
    std::vector<float> params;
    std::vector<Vertex> vertices;

private:
    template <class T>
    static bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
        return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
    }
};

// Compared as bytes: no padding may hide in them.
static_assert(sizeof(GlFrame::Vertex) == 6 * 4);
static_assert(sizeof(GlFrame::Command) == 7 * 4);

}  // namespace veka
