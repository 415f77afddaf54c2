/*
 * Turns a level file into the values that one mission plays with in one mode. The two `Of`
 * functions pick the mission's section and keep it beside the file and the mode, and the readers
 * then resolve their keys against that state. `InMode` copies the set-up with only the mode
 * changed, which lets the start-up check and the difficulty tables run the same reading code for
 * each mode.
 */
#include "levels/shared/MissionSetup.h"

#include <nlohmann/json.hpp>

#include "common/LevelCatalog.h"
#include "kit/LayoutFile.h"
#include "kit/SceneKit.h"
#include "mission/DifficultyManager.h"
#include "mission/MissionContext.h"
#include "platform/services/Log.h"
#include "throwing/ContentValues.h"

namespace veka {

namespace {

// An empty file name in the level table counts as no file, just as a missing entry does; both
// throw before anything is loaded.
std::shared_ptr<const LayoutFile> LevelFile(Level level) {
    const LevelEntry* entry = LevelCatalog::Find(level);
    if (!entry || !*entry->file) throw ContentError(std::string(EnumName(level)) + ": the level table names no file");
    return LayoutFile::Load(entry->file);
}

// A mission made from a section key when no authored mission uses the level ("3" or "EXPLOSIVE/3").
Mission FromKey(Level level, const std::string& key, const ContentNode& where) {
    Mission m;
    m.level = level;
    // For "EXPLOSIVE/3" the slash is at 9, so the type comes from "EXPLOSIVE" and the id from "3".
    // A bare "3" keeps the level's family as its type, as does a prefix that names no competition.
    const auto slash = key.find('/');
    if (const LevelEntry* entry = LevelCatalog::Find(level)) m.type = entry->family;
    if (slash != std::string::npos)
        if (auto competition = ParseEnum<MissionType>(key.substr(0, slash))) m.type = *competition;
    const std::string id = slash == std::string::npos ? key : key.substr(slash + 1);
    // Digits only, since `stoul` would also accept spaces and a sign; six at most, so the largest
    // id is 999999 and the conversion cannot overflow.
    if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos || id.size() > 6)
        where.Fail("sections named by mission id, or by competition and id (\"EXPLOSIVE/1\")");
    m.id = uint32_t(std::stoul(id));
    m.scoreType = {ScoreType::PRECISION, ScoreType::SPEED, ScoreType::STRENGTH};
    m.maxScore = 1000;
    return m;
}

}  // namespace

// The competition form is tried first because ids may repeat between competitions: "EXPLOSIVE/0"
// must win over a plain "0".
ContentNode MissionSetup::Section(const ContentNode& missions, const Mission& mission) {
    const std::string id = std::to_string(mission.id);
    const std::string keyed = std::string(EnumName(mission.type)) + "/" + id;
    if (missions.Has(keyed)) return missions[keyed];
    if (missions.Has(id)) return missions[id];
    // Guards the `begin().key()` below, which needs an object with at least one entry.
    if (!missions.json().is_object() || missions.json().empty()) missions.Fail("a section per mission");
    // First in the object's own iteration order, which for the library's default json type is
    // sorted by key as text: "10" comes before "2".
    const std::string first = missions.json().begin().key();
    Log::Warning(missions.file() + ": no section for mission " + keyed + ", it plays section " + first);
    return missions[first];
}

// Only this form asks the running game for the character's handicaps and favours.
MissionSetup MissionSetup::Of(Level level) {
    MissionSetup s;
    s.level = level;
    s.file = LevelFile(level);
    s.mode = MissionContext::Mode();
    s.weak = MissionContext::Weak();
    s.strong = MissionContext::Strong();
    const ContentNode missions = s.root()["missions"];
    if (auto mission = MissionContext::MissionOf(level)) {
        s.mission = *mission;
        s.authored = true;
    } else {
        // Checked here as well as in `Section`, because the first key may be read before `Section`
        // is reached.
        if (!missions.json().is_object() || missions.json().empty()) missions.Fail("a section per mission");
        const ContentNode root = s.root();
        const std::string alone = root.Has("fallbackMission") ? std::to_string(root["fallbackMission"].UInt())
                                                              : missions.json().begin().key();
        s.mission = FromKey(level, alone, missions);
        Log::Error(std::string(EnumName(level)) + ": no authored mission uses this level; playing its first section");
    }
    // The made-up mission goes through the same lookup, so a fallback of 3 takes a section keyed
    // by the level's family and 3 before a plain "3".
    s.section = Section(missions, s.mission);
    return s;
}

// `weak` and `strong` keep their default false, so values read through this set-up are those of a
// character with no handicap and no favour.
MissionSetup MissionSetup::Of(Level level, const Mission& mission, DifficultyMode mode) {
    MissionSetup s;
    s.level = level;
    s.file = LevelFile(level);
    s.mode = mode;
    s.mission = mission;
    s.authored = true;
    s.section = Section(s.root()["missions"], mission);
    return s;
}

// With two sections and three modes `read` runs six times. An exception from it is not caught, so
// the first damaged value ends the check.
void MissionSetup::CheckSections(Level level, const std::function<void(const MissionSetup&)>& read) {
    MissionSetup s;
    s.level = level;
    s.file = LevelFile(level);
    const ContentNode missions = s.root()["missions"];
    if (!missions.json().is_object() || missions.json().empty()) missions.Fail("a section per mission");
    for (const auto& [key, value] : missions.json().items()) {
        s.mission = FromKey(level, key, missions[key]);
        // Taken directly by its key, not through `Section`, whose fallback could test another
        // section in its place.
        s.section = missions[key];
        for (int32_t m = 0; m < EnumCount<DifficultyMode>(); ++m) read(s.InMode(DifficultyMode(m)));
    }
}

ContentNode MissionSetup::root() const { return file->root(); }

// A section's value replaces the file's whole; the two are not merged, so an object written in a
// section must be complete.
ContentNode MissionSetup::Own(const std::string& key) const { return section.Has(key) ? section[key] : root()[key]; }

MissionSetup MissionSetup::InMode(DifficultyMode other) const {
    MissionSetup s = *this;
    s.mode = other;
    return s;
}

ContentNode MissionSetup::PerMode(const ContentNode& array) const { return SceneKit::PerMode(array, mode); }

float MissionSetup::PerMode(const ContentNode& array, float min, float max) const {
    return ContentValues::Float(PerMode(array), min, max);
}

int MissionSetup::PerMode(const ContentNode& array, int min, int max) const { return PerMode(array).Int(min, max); }

ScoringRules MissionSetup::Rules(const ContentNode& r, DifficultyMode mode) {
    // The keys below fill the rules by position, so their order must follow the fields of
    // `ScoringRules`.
    auto at = [&](const char* key) { return ContentValues::Float(SceneKit::PerMode(r[key], mode), 0.f, 100000.f); };
    return {at("scoreDecrementByMiss"), at("scoreDecrementByMinorMiss"), at("startDecrementScoreTime"),
            at("tickDecrementScoreTime"), at("tickDecrementScore")};
}

// Both tables are in mode order: times of [90, 60, 45] seconds give 90 to the first mode and 45 to
// the last. Each time is read with bounds of one second and one hour.
void MissionSetup::ModeTables(DifficultyManager& difficulty, const ContentNode& rules, const ContentNode& seconds) const {
    difficulty.scoringRules = EveryMode([&](const MissionSetup& in) { return in.Rules(rules); });
    difficulty.chronometerTimes = EveryMode([&](const MissionSetup& in) { return in.PerMode(seconds, 1.f, 3600.f); });
}

}  // namespace veka
