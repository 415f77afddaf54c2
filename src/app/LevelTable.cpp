/*
 * Ties each mission level to its catalogue entry, its scene builder and its data check in one
 * constant array, and answers lookups from it. SceneRegistry installs the entries into
 * LevelCatalog, runs the checks, and later calls a row's builder once the controllers are in the
 * scene. Builders that add navigation call back into SceneRegistry, so its scene table must be
 * installed before they run.
 */
#include "app/LevelTable.h"

#include <vector>

#include "app/SceneRegistry.h"
#include "levels/barque/BarqueScene.h"
#include "levels/cascade/CascadeScene.h"
#include "levels/mercenaire/MercenaireScene.h"
#include "levels/otage/OtageScene.h"
#include "levels/passerelle/PasserelleScene.h"
#include "levels/pirate/PirateScene.h"
#include "levels/samourai/SamouraiScene.h"
#include "levels/surveillance/SurveillanceScene.h"
#include "levels/voleur/VoleurScene.h"
#include "levels/wagonnet/WagonnetScene.h"

namespace veka {

namespace {

// Level, family, file, autoplay style; builder; check. The throwing levels set up their Back first, so that
// it still leads out when a damaged level file stops the build.
constexpr LevelRow kRows[] = {
    {{Level::OTAGE, MissionType::SHURIKEN, "levels/otage.json", PlayStyle::Swipe},
     [](Scene& s) { SceneRegistry::AddNavigation(s, Level::OTAGE); BuildOtageScene(s); }, CheckOtageData},
    {{Level::SAMOURAI, MissionType::SHURIKEN, "levels/samourai.json", PlayStyle::Swipe},
     [](Scene& s) { SceneRegistry::AddNavigation(s, Level::SAMOURAI); BuildSamouraiScene(s); }, CheckSamouraiData},
    {{Level::PASSERELLE, MissionType::BOW, "levels/passerelle.json", PlayStyle::Bow}, BuildPasserelleScene,
     CheckPasserelleLevel},
    {{Level::CASCADE, MissionType::BOW, "levels/cascade.json", PlayStyle::Bow}, BuildCascadeScene, CheckCascadeLevel},
    {{Level::PIRATE, MissionType::KUNAI, "levels/pirate.json", PlayStyle::Swipe},
     [](Scene& s) { SceneRegistry::AddNavigation(s, Level::PIRATE); BuildPirateScene(s); }, CheckPirateData},
    {{Level::BARQUE, MissionType::KUNAI, "levels/barque.json", PlayStyle::Crossing},
     [](Scene& s) { SceneRegistry::AddNavigation(s, Level::BARQUE); BuildBarqueScene(s); }, CheckBarqueData},
    {{Level::VOLEUR, MissionType::SWORD, "levels/voleur.json", PlayStyle::Slide}, BuildVoleurScene, CheckVoleurScene},
    {{Level::WAGONNET, MissionType::SWORD, "levels/wagonnet.json", PlayStyle::Ride}, BuildWagonnetScene,
     CheckWagonnetScene},
    {{Level::SURVEILLANCE, MissionType::BLOWGUN, "levels/surveillance.json", PlayStyle::Blowgun},
     [](Scene& s) { SceneRegistry::AddNavigation(s, Level::SURVEILLANCE); BuildSurveillanceScene(s); },
     CheckSurveillanceData},
    {{Level::MERCENAIRE, MissionType::BLOWGUN, "levels/mercenaire.json", PlayStyle::Blowgun},
     [](Scene& s) { SceneRegistry::AddNavigation(s, Level::MERCENAIRE); BuildMercenaireScene(s); },
     CheckMercenaireData},
};

}  // namespace

// The span views a constant static array, so it stays valid for the whole run and callers may keep
// pointers to rows.
std::span<const LevelRow> LevelTable::Rows() { return kRows; }

// A null result is an ordinary answer: it means the level is not a mission. SceneRegistry relies
// on this to choose between a mission's builder and a placeholder, and to decide whether a
// placeholder gets its own Back.
const LevelRow* LevelTable::Find(Level level) {
    for (const LevelRow& row : kRows)
        if (row.entry.level == level) return &row;
    return nullptr;
}

void LevelTable::Install() {
    // Only the entries are copied out. The builders and checks stay here, so code that uses the
    // catalogue does not depend on the level scenes.
    std::vector<LevelEntry> entries;
    for (const LevelRow& row : kRows) entries.push_back(row.entry);
    LevelCatalog::Install(std::move(entries));
}

// A row without a check is skipped. The first check that throws ends the pass, so later rows are
// not looked at and the error reaches the caller.
void LevelTable::CheckAll() {
    for (const LevelRow& row : kRows)
        if (row.check) row.check();
}

}  // namespace veka
