/*
 * Checks that each level with a builder plays its missions with the tuning written in its level
 * file. The main test loads a scene for each mission and mode, reads the expected rules, time and
 * speeds through MissionSetup, and compares them with what the running GameplayManager and its
 * movers hold. MoversOf bridges the two sides by pairing a speed from the file with the movers it
 * should have reached. The second test covers how a mission finds its section when several keys
 * could fit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/LevelTable.h"
#include "app/SceneRegistry.h"
#include "levels/cascade/CascadeDifficulty.h"
#include "levels/mercenaire/MercenaireManager.h"
#include "levels/mercenaire/RailManager.h"
#include "levels/passerelle/PasserelleManager.h"
#include "levels/pirate/PirateDifficulty.h"
#include "levels/samourai/SamouraiDifficulty.h"
#include "levels/shared/MissionSetup.h"
#include "mission/Chronometer.h"
#include "mission/GameplayManager.h"
#include "mission/MissionFixture.h"
#include "scenes/SceneTable.h"
#include "targets/Mover.h"
#include "targets/ScriptedPath.h"
#include "targets/Target.h"
#include "targets/TargetSprite.h"
#include "tournament/TournamentContent.h"

namespace veka::test {
namespace {

constexpr int kLevelScene = 40;

using LevelTableTest = MissionFixture;

/// Movers a level's difficulty scales, with the level file's per-mode speed for them.
struct ScaledMovers {
    // Used only to tell the speeds apart in failure messages.
    const char* key;
    // Still holds the values for all modes; the test picks the one for the mode being played.
    ContentNode speeds;
    std::vector<const Mover*> movers;
};

// Null entries are kept rather than dropped, so that the test's assertion on each mover reports
// them.
template <class T>
std::vector<const Mover*> Movers(const std::vector<Ref<T>>& refs) {
    std::vector<const Mover*> out;
    for (const Ref<T>& r : refs) out.push_back(r.Get());
    return out;
}

// Returns one entry for each speed the level scales. An entry with an empty list means that the
// movers were not found, and the test fails on it; an empty result means that the level has no
// scaled speed to compare.
std::vector<ScaledMovers> MoversOf(Level level, const GameplayManager& played, const MissionSetup& setup) {
    const ContentNode& section = setup.section;
    if (level == Level::SAMOURAI) {
        const auto* d = played.GetComponent<SamouraiDifficulty>();
        return {{"speedTargets", section["speedTargets"], d ? Movers(d->_animatorTargets) : std::vector<const Mover*>{}}};
    }
    if (level == Level::PASSERELLE) {
        // The ring is driven by the manager itself, so its movers come from the target pool and
        // not from a difficulty component.
        std::vector<const Mover*> ring;
        if (const auto* m = dynamic_cast<const PasserelleManager*>(&played))
            for (const Ref<Target>& t : m->_poolTarget) ring.push_back(t->GetComponent<ScriptedPath>());
        return {{"ring speed", section["ring"]["speed"], ring}};
    }
    if (level == Level::CASCADE) {
        const auto* d = played.GetComponent<CascadeDifficulty>();
        // Without the component one entry with no movers is enough to make the test fail.
        if (!d) return {{"targetsSpeed", section["targetsSpeed"], {}}};
        // Two speeds are scaled separately here: one shared by all the targets and one for the
        // single rope.
        return {{"targetsSpeed", section["targetsSpeed"], Movers(d->targetsAnimation)},
                {"rope speed", section["rope"]["speed"], {d->cordeAnimation.Get()}}};
    }
    if (level == Level::MERCENAIRE) {
        // The rail walkers; the hiding places' figures pop up in place.
        std::vector<const Mover*> walkers;
        // Only pools that are a RailManager contribute, each with both its mercenaries and its
        // villagers; other kinds of pool fail the cast and are skipped.
        if (const auto* m = dynamic_cast<const MercenaireManager*>(&played))
            for (const InterfaceRef<IPoolTargetSpriteManager>& pool : m->_poolTargetSpriteManager)
                if (const auto* rail = dynamic_cast<const RailManager*>(pool.Get()))
                    for (const auto* figures : {&rail->poolMercenaire, &rail->poolVillager})
                        for (const Ref<TargetSprite>& t : *figures) walkers.push_back(t->GetComponent<ScriptedPath>());
        return {{"speedTargets", section["speedTargets"], walkers}};
    }
    if (level == Level::PIRATE) {
        const auto* d = played.GetComponent<PirateDifficulty>();
        return {{"speed", section["speed"], d ? Movers(d->_pirates) : std::vector<const Mover*>{}}};
    }
    return {};
}

// Every built level of the table, for every authored mission and mode: its builder (as the program registers
// it) tunes the mission from its own section of the level file, through the one set-up: its scoring rules, its
// time and the speed of the movers its difficulty scales.
TEST_F(LevelTableTest, EveryBuiltLevelPlaysItsMissionsTuningInEveryMode) {
    const auto content = std::make_shared<const TournamentContent>(TournamentContent::Load());
    SceneRegistry::Install(content, std::make_shared<const SceneTable>(SceneTable::Load()));
    int built = 0;
    for (const LevelRow& row : LevelTable::Rows()) {
        // A row without a builder has no scene to load, so it adds nothing to the count at the
        // end.
        if (!row.build) continue;
        const Level level = row.entry.level;
        for (const Competition& competition : content->competitions)
            for (const Mission& mission : competition.missions) {
                if (mission.level != level) continue;
                for (int32_t m = 0; m < EnumCount<DifficultyMode>(); ++m) {
                    const auto mode = DifficultyMode(m);
                    const std::string what = std::string(EnumName(level)) + " " + competition.name + " mission " +
                                             std::to_string(mission.id) + " " + std::string(EnumName(mode));
                    // The tournament's controller survives loads; the one the builder adds removes itself.
                    engine->scenes().Register(kLevelScene, what, [&, mode](Scene& scene) {
                        // Uses the manager that is already there and creates one, filled with the
                        // content, only if there is none. The mode is captured by value and the
                        // rest by reference, which holds because the scene is loaded within the
                        // same turn of the loop.
                        GameManager* gm = GameManager::Instance();
                        if (!gm) {
                            gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
                            gm->ApplyContent(*content);
                        }
                        // Mode and mission are set before the builder runs, as it tunes the scene
                        // from them.
                        gm->difficultyType = mode;
                        gm->Current_mission(mission);
                        SceneRegistry::BuilderOf(level)(scene);
                    });
                    // The same scene id is registered again for each combination, so this load
                    // runs the builder registered just above.
                    engine->scenes().LoadScene(kLevelScene);
                    Step();
                    GameplayManager* played = GameplayManager::Current();
                    ASSERT_NE(played, nullptr) << what;
                    ASSERT_TRUE(played->chronometer) << what;

                    // The expected values are read from the mission's section separately from the
                    // scene, so a builder that took another section or mode shows up as a
                    // difference.
                    const MissionSetup setup = MissionSetup::Of(level, mission, mode);
                    const ContentNode rules = setup.Own("rules");
                    const ScoringRules expected = setup.Rules(rules);
                    const ScoringRules& tuned = played->scoringRules;
                    EXPECT_EQ(tuned.scoreDecrementByMiss, expected.scoreDecrementByMiss) << what;
                    EXPECT_EQ(tuned.scoreDecrementByMinorMiss, expected.scoreDecrementByMinorMiss) << what;
                    EXPECT_EQ(tuned.startDecrementScoreTime, expected.startDecrementScoreTime) << what;
                    EXPECT_EQ(tuned.tickDecrementScoreTime, expected.tickDecrementScoreTime) << what;
                    EXPECT_EQ(tuned.tickDecrementScore, expected.tickDecrementScore) << what;
                    // A time inside the rules goes before the section's own: with 60 in the
                    // section and 45 in the rules, the chronometer must show 45.
                    const ContentNode seconds = rules.Has("time") ? rules["time"] : setup.section["time"];
                    EXPECT_EQ(played->chronometer->Time(), setup.PerMode(seconds, 1.f, 3600.f)) << what;
                    for (const ScaledMovers& scaled : MoversOf(level, *played, setup)) {
                        // Without this check, a level that lost its list of movers would skip the
                        // loop below and pass.
                        EXPECT_FALSE(scaled.movers.empty()) << what << " " << scaled.key;
                        const float speed = setup.PerMode(scaled.speeds, 0.f, 100.f);
                        for (const Mover* mover : scaled.movers) {
                            ASSERT_NE(mover, nullptr) << what << " " << scaled.key;
                            // Exact equality is meant: the speed must arrive as the file gives it,
                            // with no further factor.
                            EXPECT_EQ(mover->speed, speed) << what << " " << scaled.key;
                        }
                    }
                    // Counted after the comparisons, so a combination that was never loaded lowers
                    // the total checked at the end.
                    ++built;
                }
            }
    }
    // Ten built levels, twenty-two authored missions (the explosive competition's hostage and deck missions and
    // the stealth competition's courtyard and village among them), three modes.
    EXPECT_EQ(built, 66);
}

TEST_F(LevelTableTest, ASectionNamedAfterItsCompetitionIsPlayedBeforeOneNamedByIdAlone) {
    // The time values serve as labels that tell which section was picked.
    const ContentFile file = ContentFile::Parse(
        R"({"missions": {"0": {"time": 1}, "EXPLOSIVE/0": {"time": 2}, "KUNAI/2": {"time": 3}}})", "test.json");
    const ContentNode missions = file.root()["missions"];
    Mission mission;
    mission.type = MissionType::EXPLOSIVE;
    // Both "0" and "EXPLOSIVE/0" would fit this mission, and the key with the competition wins.
    EXPECT_EQ(MissionSetup::Section(missions, mission)["time"].Int(), 2);
    mission.type = MissionType::KUNAI;
    // There is no "KUNAI/0", so the search falls back on the plain id "0".
    EXPECT_EQ(MissionSetup::Section(missions, mission)["time"].Int(), 1);
    mission.id = 2;
    // No section is keyed "2" alone; only "KUNAI/2" can give the 3.
    EXPECT_EQ(MissionSetup::Section(missions, mission)["time"].Int(), 3);
    // A mission without a section of its own plays the first one.
    mission.id = 7;
    // Neither "KUNAI/7" nor "7" exists, and "0" comes first both as written and in the sorted
    // order nlohmann::json keeps for its keys.
    EXPECT_EQ(MissionSetup::Section(missions, mission)["time"].Int(), 1);
}

}  // namespace
}  // namespace veka::test
