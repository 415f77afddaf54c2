/*
 * Reads the grids of a level file and reports the first value that would make a layout unusable.
 */
#include "levels/pirate/PirateGridData.h"

#include <string>

namespace veka {

namespace {
float Fraction(const ContentNode& node) {
    const float v = node.Float();
    // The negated test also catches NaN, which `v < 0 || v > 1` would let through.
    if (!(v >= 0.f && v <= 1.f)) node.Fail("a fraction from 0 to 1");
    return v;
}

std::vector<PirateGridData::Place> Places(const ContentNode& grid, const char* key, int lines, bool walkers) {
    std::vector<PirateGridData::Place> out;
    // A missing key gives an empty list, so crates and kegs are optional, while `Read` insists on
    // a pirate.
    if (!grid.Has(key)) return out;
    for (const ContentNode& entry : grid[key].Items()) {
        PirateGridData::Place place;
        place.line = entry["line"].Int(0, lines - 1);
        place.percent = Fraction(entry["percent"]);
        if (walkers) place.positive = entry["positive"].Bool();
        out.push_back(place);
    }
    return out;
}
}  // namespace

std::vector<PirateGridData> PirateGridData::Read(const ContentNode& grids) {
    std::vector<PirateGridData> out;
    if (grids.size() == 0) grids.Fail("at least one grid");
    for (const ContentNode& node : grids.Items()) {
        PirateGridData grid;
        grid.lines = node["lines"].Int(3, 64);
        grid.percentStartTop = Fraction(node["percentStartTop"]);
        grid.percentEndBot = Fraction(node["percentEndBot"]);
        grid.percentLastStep = Fraction(node["percentLastStep"]);
        // Fractions count from the top. An end of 0.9 less a last step of 0.15 puts the line
        // before the last at 0.75, below a first line at 0.2; an end of 0.3 would put it at 0.15,
        // above it.
        if (grid.percentEndBot - grid.percentLastStep <= grid.percentStartTop)
            node["percentLastStep"].Fail("a last step that leaves the line before the last below the first line");
        grid.pirates = Places(node, "pirates", grid.lines, true);
        if (grid.pirates.empty()) node["pirates"].Fail("at least one pirate");
        grid.obstacles = Places(node, "obstacles", grid.lines, false);
        grid.barrels = Places(node, "barrels", grid.lines, false);
        out.push_back(std::move(grid));
    }
    return out;
}

}  // namespace veka
