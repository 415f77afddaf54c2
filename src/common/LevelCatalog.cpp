#include "common/LevelCatalog.h"

#include <stdexcept>

namespace veka {

namespace {
// Fixed for the life of the process (the level table of the program), so shared by every engine.
std::vector<LevelEntry>& Installed() {
    static std::vector<LevelEntry> entries;
    return entries;
}
}  // namespace

void LevelCatalog::Install(std::vector<LevelEntry> entries) { Installed() = std::move(entries); }

std::span<const LevelEntry> LevelCatalog::Entries() {
    if (Installed().empty()) throw std::logic_error("the level table is not installed");
    return Installed();
}

const LevelEntry* LevelCatalog::Find(Level level) {
    for (const LevelEntry& entry : Entries())
        if (entry.level == level) return &entry;
    return nullptr;
}

std::optional<MissionType> LevelCatalog::FamilyOf(Level level) {
    if (const LevelEntry* entry = Find(level)) return entry->family;
    return std::nullopt;
}

}  // namespace veka
