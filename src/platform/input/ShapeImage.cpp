/*
 * Compares 16 × 16 one-bit pictures a row at a time by counting bits, and prints their rows as
 * hexadecimal code.
 */
#include "platform/input/ShapeImage.h"

#include <bit>
#include <cstdio>

namespace veka {

int ShapeImage::Count() const {
    int n = 0;
    for (uint16_t r : rows_) n += std::popcount(r);
    return n;
}

float ShapeImage::Similarity(const ShapeImage& other) const {
    int both = 0, either = 0;
    // Rows 1100 and 0110 share one pixel out of three, which gives 1/3.
    for (size_t i = 0; i < rows_.size(); ++i) {
        both += std::popcount(uint16_t(rows_[i] & other.rows_[i]));
        either += std::popcount(uint16_t(rows_[i] | other.rows_[i]));
    }
    return either == 0 ? 0.f : float(both) / float(either);
}

std::string ShapeImage::RowCode() const {
    std::string out = "{ ";
    // Six characters and the terminator need seven bytes.
    char buf[8];
    for (size_t i = 0; i < rows_.size(); ++i) {
        std::snprintf(buf, sizeof buf, "0x%04X", unsigned(rows_[i]));
        out += buf;
        out += i + 1 < rows_.size() ? ", " : " }";
    }
    return out;
}

}  // namespace veka
