#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace veka {

/// A 16 × 16 one-bit picture of a drawn shape; row 0 is the top, bit 15 of a row the left column.
class ShapeImage {
public:
    static constexpr int kSize = 16;

    ShapeImage() = default;
    explicit ShapeImage(const std::array<uint16_t, kSize>& rows) : rows_(rows) {}

    bool Get(int x, int y) const {
        return x >= 0 && y >= 0 && x < kSize && y < kSize && (rows_[size_t(y)] >> (kSize - 1 - x)) & 1u;
    }
    void Set(int x, int y) {
        if (x >= 0 && y >= 0 && x < kSize && y < kSize) rows_[size_t(y)] |= uint16_t(1u << (kSize - 1 - x));
    }
    void Clear() { rows_.fill(0); }
    int Count() const;
    /// Shared set pixels over all set pixels (1 for equal pictures, 0 for disjoint or empty ones).
    float Similarity(const ShapeImage& other) const;
    const std::array<uint16_t, kSize>& rows() const { return rows_; }
    /// The rows as code to paste into a shape table: "{ 0x0000, 0x07E0, … }".
    std::string RowCode() const;
    friend bool operator==(const ShapeImage&, const ShapeImage&) = default;

private:
    std::array<uint16_t, kSize> rows_{};
};

}  // namespace veka
