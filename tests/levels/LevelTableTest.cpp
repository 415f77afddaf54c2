#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/LevelTable.h"
#include "app/SceneRegistry.h"
#include "levels/shared/MissionSetup.h"
#include "mission/Chronometer.h"
#include "mission/GameplayManager.h"
#include "mission/MissionFixture.h"
#include "scenes/SceneTable.h"
#include "tournament/TournamentContent.h"

namespace veka::test {
namespace {

constexpr int kLevelScene = 40;

using LevelTableTest = MissionFixture;

// Every built level of the table, for every authored mission and mode: its builder (as the program registers
// it) tunes the mission from its own section of the level file, through the one set-up.
TEST_F(LevelTableTest, EveryBuiltLevelPlaysItsMissionsTuningInEveryMode) {
    const auto content = std::make_shared<const TournamentContent>(TournamentContent::Load());
    SceneRegistry::Install(content, std::make_shared<const SceneTable>(SceneTable::Load()));
    int built = 0;
    for (const LevelRow& row : LevelTable::Rows()) {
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
                        GameManager* gm = GameManager::Instance();
                        if (!gm) {
                            gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
                            gm->ApplyContent(*content);
                        }
                        gm->difficultyType = mode;
                        gm->Current_mission(mission);
                        SceneRegistry::BuilderOf(level)(scene);
                    });
                    engine->scenes().LoadScene(kLevelScene);
                    Step();
                    GameplayManager* played = GameplayManager::Current();
                    ASSERT_NE(played, nullptr) << what;
                    ASSERT_TRUE(played->chronometer) << what;

                    const MissionSetup setup = MissionSetup::Of(level, mission, mode);
                    const ContentNode rules = setup.Own("rules");
                    const ScoringRules expected = setup.Rules(rules);
                    const ScoringRules& tuned = played->scoringRules;
                    EXPECT_EQ(tuned.scoreDecrementByMiss, expected.scoreDecrementByMiss) << what;
                    EXPECT_EQ(tuned.scoreDecrementByMinorMiss, expected.scoreDecrementByMinorMiss) << what;
                    EXPECT_EQ(tuned.startDecrementScoreTime, expected.startDecrementScoreTime) << what;
                    EXPECT_EQ(tuned.tickDecrementScoreTime, expected.tickDecrementScoreTime) << what;
                    EXPECT_EQ(tuned.tickDecrementScore, expected.tickDecrementScore) << what;
                    const ContentNode seconds = rules.Has("time") ? rules["time"] : setup.section["time"];
                    EXPECT_EQ(played->chronometer->Time(), setup.PerMode(seconds, 1.f, 3600.f)) << what;
                    ++built;
                }
            }
    }
    // Ten built levels, twenty-two authored missions (the explosive competition's hostage and deck missions and
    // the stealth competition's courtyard and village among them), three modes.
    EXPECT_EQ(built, 66);
}

TEST_F(LevelTableTest, ASectionNamedAfterItsCompetitionIsPlayedBeforeOneNamedByIdAlone) {
    const ContentFile file = ContentFile::Parse(
        R"({"missions": {"0": {"time": 1}, "EXPLOSIVE/0": {"time": 2}, "KUNAI/2": {"time": 3}}})", "test.json");
    const ContentNode missions = file.root()["missions"];
    Mission mission;
    mission.type = MissionType::EXPLOSIVE;
    EXPECT_EQ(MissionSetup::Section(missions, mission)["time"].Int(), 2);
    mission.type = MissionType::KUNAI;
    EXPECT_EQ(MissionSetup::Section(missions, mission)["time"].Int(), 1);
    mission.id = 2;
    EXPECT_EQ(MissionSetup::Section(missions, mission)["time"].Int(), 3);
    // A mission without a section of its own plays the first one.
    mission.id = 7;
    EXPECT_EQ(MissionSetup::Section(missions, mission)["time"].Int(), 1);
}

}  // namespace
}  // namespace veka::test
