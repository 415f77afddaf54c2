/*
 * Turns three JSON files into the roster, the competitions and the controller settings, refusing
 * bad content as it is read. Each parser walks its `ContentNode` tree in authored order, fills
 * plain structs and reports a broken rule through `Fail` on the node at fault. The roster and
 * competition parsers then make a second pass against `LevelCatalog`, because coverage of the
 * mission scenes can be judged only once the whole list is known. The parsers share no state and
 * do not depend on one another's results, so each can be run on its own file.
 */
#include "tournament/TournamentContent.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "common/LevelCatalog.h"
#include "platform/services/ContentFile.h"

namespace veka {

namespace {

// The result of `Enum` is cast straight to `E`, so the enumerators must be numbered from 0,
// without gaps, in the order of `EnumNames`. The name list is built once for each enum type.
template <class E>
E ReadEnum(const ContentNode& node) {
    static const std::vector<std::string> names(EnumNames<E>::names.begin(), EnumNames<E>::names.end());
    return static_cast<E>(node.Enum(names));
}

// Ids must equal array positions, so the third entry has to carry id 2. A gap, duplicate or
// reordering is refused, and inserting an entry in the middle means renumbering those after it.
void CheckId(const ContentNode& item, size_t position) {
    if (item["id"].UInt() != position) item["id"].Fail("the entry's position, " + std::to_string(position));
}

std::array<float, 2> ReadRange(const ContentNode& node) {
    // The shape is checked first, so that the two index reads below find exactly two elements.
    if (!node.json().is_array() || node.size() != 2) node.Fail("an array of two fractions [low, high]");
    const float low = node[0].Float();
    const float high = node[1].Float();
    // Equal bounds are accepted: [0.5, 0.5] passes, while [0.8, 0.3] and [0.7, 1.2] fail.
    if (low < 0.f || high < low || high > 1.f) node.Fail("two fractions with 0 <= low <= high <= 1");
    return {low, high};
}

std::vector<std::string> ReadPerDiscipline(const ContentNode& node) {
    // The pictures are looked up by the value of `MissionType`, so a short or long list is
    // refused; adding a discipline means extending both lists in the settings.
    if (!node.json().is_array() || node.size() != size_t(EnumCount<MissionType>()))
        node.Fail("an array of " + std::to_string(EnumCount<MissionType>()) + " pictures, one per discipline");
    std::vector<std::string> out;
    for (const auto& item : node.Items()) out.push_back(item.String());
    return out;
}

// Builds one mission of a competition. The discipline comes from the parent, not from the
// mission's own data.
Mission ParseMission(const ContentNode& item, size_t position, MissionType competitionType) {
    Mission m;
    CheckId(item, position);
    m.id = uint32_t(position);
    m.name = item["name"].String();
    m.description = item["description"].String();
    m.type = competitionType;
    // A mission may repeat its discipline, but the copy must agree with the competition's; leaving
    // it out is fine.
    if (item.Has("type") && ReadEnum<MissionType>(item["type"]) != competitionType)
        item["type"].Fail(std::string("the competition's discipline, ") + std::string(EnumName(competitionType)));
    const ContentNode scores = item["scoreType"];
    if (!scores.json().is_array() || scores.size() == 0) scores.Fail("a non-empty array of score components");
    for (const auto& s : scores.Items()) {
        const auto t = ReadEnum<ScoreType>(s);
        // Duplicates are found by searching what has been kept so far, which preserves the
        // authored order of the components.
        if (std::find(m.scoreType.begin(), m.scoreType.end(), t) != m.scoreType.end())
            s.Fail("a score component not listed before");
        m.scoreType.push_back(t);
    }
    m.profile_picture = item.String("profile_picture", "");
    m.maxScore = item["maxScore"].Int(1, 1000000);
    // `maxScore` must be read first because it is the upper limit here: with a maximum of 500, a
    // minimum of 600 is refused.
    m.minScore = item["minScore"].Int(0, m.maxScore);
    m.level = ReadEnum<Level>(item["level"]);
    // A valid `Level` name is not enough: a level for which the catalog has no family is rejected.
    if (!LevelCatalog::FamilyOf(m.level)) item["level"].Fail("a mission scene");
    m.difficulty = item["difficulty"].Int();
    m._isVisible = item.Bool("visible", true);
    return m;
}

}  // namespace

std::vector<Character> TournamentContent::ParseRoster(const ContentFile& file) {
    const ContentNode list = file.root()["characters"];
    const auto items = list.Items();
    if (items.empty()) list.Fail("at least one character");
    std::vector<Character> out;
    for (size_t i = 0; i < items.size(); ++i) {
        const ContentNode& item = items[i];
        Character c;
        CheckId(item, i);
        c.id = uint32_t(i);
        c.name = item["name"].String();
        c.description = item["description"].String();
        c.age = item["age"].Int(0, 1000);
        c.isHidden = item.Bool("isHidden", false);
        const ContentNode ability = item["ability"];
        c.ability.force = ReadEnum<MissionType>(ability["force"]);
        c.ability.weakness = ReadEnum<MissionType>(ability["weakness"]);
        c.ability.force_sprite = ability.String("force_sprite", "");
        c.ability.weakness_sprite = ability.String("weakness_sprite", "");
        c.ability.force_text = ability["force_text"].String();
        c.ability.weakness_text = ability["weakness_text"].String();
        out.push_back(std::move(c));
    }
    // Every discipline played in a scene of its own is someone's strength and someone's weakness.
    for (const LevelEntry& entry : LevelCatalog::Entries()) {
        const std::optional<MissionType> weapon = entry.family;
        // Failures are reported on the list, since no single character is at fault. One character
        // can cover one discipline as a strength and another as a weakness.
        const bool strong = std::any_of(out.begin(), out.end(), [&](const Character& c) { return c.Force() == *weapon; });
        const bool weak = std::any_of(out.begin(), out.end(), [&](const Character& c) { return c.Weakness() == *weapon; });
        if (!strong) list.Fail("a character whose force is " + std::string(EnumName(*weapon)));
        if (!weak) list.Fail("a character whose weakness is " + std::string(EnumName(*weapon)));
    }
    return out;
}

std::vector<Competition> TournamentContent::ParseCompetitions(const ContentFile& file) {
    const ContentNode list = file.root()["competitions"];
    const auto items = list.Items();
    if (items.empty()) list.Fail("at least one competition");
    std::vector<Competition> out;
    std::set<MissionType> types;
    for (size_t i = 0; i < items.size(); ++i) {
        const ContentNode& item = items[i];
        Competition c;
        CheckId(item, i);
        c.id = uint32_t(i);
        c.name = item["name"].String();
        c.description = item["description"].String();
        c.type = ReadEnum<MissionType>(item["type"]);
        // `insert` reports false for a type already present. This uniqueness lets the scene check
        // below take the first competition of a type as the only one.
        if (!types.insert(c.type).second) item["type"].Fail("a discipline no other competition has");
        c.profile_picture = item.String("profile_picture", "");
        c.maxScore = item["maxScore"].Int(0, 100000000);
        c._isVisible = item.Bool("visible", true);
        c._isActive = item.Bool("active", true);
        const auto missions = item["missions"].Items();
        bool hiddenSeen = false;
        for (size_t m = 0; m < missions.size(); ++m) {
            Mission mission = ParseMission(missions[m], m, c.type);
            // The test comes before the flag is updated, so the mission blamed is the visible one
            // that follows a hidden one. For visible, hidden, visible, the entry at index 2 fails.
            // Visible missions therefore hold the ids from 0 upwards without a gap.
            if (mission.isVisible() && hiddenSeen) missions[m]["visible"].Fail("false: visible missions come first");
            hiddenSeen |= !mission.isVisible();
            c.missions.push_back(std::move(mission));
        }
        out.push_back(std::move(c));
    }
    // Every mission scene serves at least one visible mission of its weapon's competition.
    for (const LevelEntry& entry : LevelCatalog::Entries()) {
        const std::optional<MissionType> weapon = entry.family;
        const auto comp = std::find_if(out.begin(), out.end(), [&](const Competition& c) { return c.type == *weapon; });
        // The comparison with `end()` must stay first: it keeps `comp` from being dereferenced
        // when no competition has this discipline, which then counts as not served.
        const bool served = comp != out.end() && std::any_of(comp->missions.begin(), comp->missions.end(), [&](const Mission& m) {
                                return m.level == entry.level && m.isVisible();
                            });
        if (!served)
            list.Fail("a " + std::string(EnumName(*weapon)) + " competition with a visible mission in " +
                      std::string(EnumName(entry.level)));
    }
    return out;
}

TournamentSettings TournamentContent::ParseSettings(const ContentFile& file) {
    const ContentNode root = file.root();
    TournamentSettings s;
    s.difficultyType = ReadEnum<DifficultyMode>(root["difficultyType"]);
    s.maxLuckCard = root["maxLuckCard"].Int(0, 1000);
    // The starting count is limited by the `maxLuckCard` just read, so these two lines cannot be
    // swapped.
    s.nbLuckyCard = root["nbLuckyCard"].Int(0, s.maxLuckCard);
    // Each range is validated alone; they may overlap, as the defaults 0.3 to 0.8 and 0.7 to 1.0
    // do.
    s.RangeScoreBot = ReadRange(root["RangeScoreBot"]);
    s.RangeScoreBotForce = ReadRange(root["RangeScoreBotForce"]);
    s.RangeScoreBotWeak = ReadRange(root["RangeScoreBotWeak"]);
    const ContentNode paths = root["ressourcesPath"];
    auto& r = s.ressourcesPath;
    r.profilePictureRoot = paths["profilePictureRoot"].String();
    r.endingVideoRoot = paths["endingVideoRoot"].String();
    r.profilePictureDojo = paths["profilePictureDojo"].String();
    r.profilePictureBig = paths["profilePictureBig"].String();
    r.profilePictureParchemin = paths["profilePictureParchemin"].String();
    r.profilePictureRank = paths["profilePictureRank"].String();
    r.profilePictureMiniRank = paths["profilePictureMiniRank"].String();
    r.profilePictureProvocation = paths["profilePictureProvocation"].String();
    r.profilePictureStrength = paths["profilePictureStrength"].String();
    r.profilePictureWeak = paths["profilePictureWeak"].String();
    r.profilePicturePodium = paths["profilePicturePodium"].String();
    s.missionType_sprites = ReadPerDiscipline(root["missionType_sprites"]);
    s.force_weak_sprites = ReadPerDiscipline(root["force_weak_sprites"]);
    const ContentNode perMode = root["maxLuckyCard"];
    if (!perMode.json().is_array() || perMode.size() != size_t(EnumCount<DifficultyMode>()))
        perMode.Fail("an array of 3 maxima, one per difficulty mode");
    // The vector starts with the default maxima 20, 10 and 5. Without clearing it, the authored
    // values would land behind them and lookups by mode would still find the defaults.
    s.maxLuckyCard.clear();
    for (const auto& v : perMode.Items()) s.maxLuckyCard.push_back(v.Int(0, 1000));
    return s;
}

// An exception from any of the three steps leaves before the return, so a caller never receives
// partly filled content.
TournamentContent TournamentContent::Load() {
    TournamentContent c;
    c.characters = ParseRoster(ContentFile::Load(kRosterFile));
    c.competitions = ParseCompetitions(ContentFile::Load(kCompetitionsFile));
    c.settings = ParseSettings(ContentFile::Load(kSettingsFile));
    return c;
}

}  // namespace veka
