#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramRun.h"

namespace veka {
namespace {

using test::ProgramRun;

struct LevelCase {
    const char* level;
    const char* mission;
    const char* mode;
    /// The mine-cart ride ends when the cart arrives (won when enough was cut); the worst scores under half the best.
    bool rideEndsWon = false;
};

// Every authored mission of every built level in every mode: the best player wins within the mission's time.
std::vector<LevelCase> Cases() {
    const std::pair<const char*, const char*> missions[] = {
        {"OTAGE", "0"},      {"OTAGE", "1"},      {"OTAGE", "2"},   {"SAMOURAI", "1"}, {"SAMOURAI", "3"},
        {"PASSERELLE", "0"}, {"PASSERELLE", "2"}, {"CASCADE", "1"}, {"CASCADE", "3"},  {"VOLEUR", "0"},
        {"VOLEUR", "2"},     {"WAGONNET", "1"}, {"PIRATE", "0"},   {"PIRATE", "2"},   {"BARQUE", "1"},
        {"SURVEILLANCE", "0"}, {"SURVEILLANCE", "2"}, {"MERCENAIRE", "1"}};
    std::vector<LevelCase> cases;
    for (const auto& [level, mission] : missions)
        for (const char* mode : {"APPRENTI", "NINJA", "ELITE"})
            cases.push_back({level, mission, mode, std::string(level) == "WAGONNET"});
    return cases;
}

nlohmann::json Play(ProgramRun& run, const LevelCase& c, const char* skill) {
    const std::vector<std::string> args{"--scene", c.level, "--mission", c.mission, "--mode", c.mode, "--autoplay",
                                        "--skill", skill,   "--seed",    "5",       "--report", run.Path("r.json")};
    EXPECT_EQ(run.Run(args), 0) << run.output();
    return run.Json("r.json").value_or(nlohmann::json::object());
}

class SkillRule : public testing::TestWithParam<LevelCase> {};

TEST_P(SkillRule, TheBestPlayerWinsAndTheWorstDoesNotWinElite) {
    ProgramRun run;
    const LevelCase c = GetParam();
    const nlohmann::json best = Play(run, c, "1");
    EXPECT_EQ(best.value("ending", ""), "WIN") << best.dump();
    EXPECT_GT(best.value("throws", 0), 0) << best.dump();
    EXPECT_GT(best.value("hits", 0), 0) << best.dump();
    // Headless, the mission does not wait for the clock: well faster than real time, even under sanitizers on a
    // busy machine.
    EXPECT_LT(best.value("wallMs", 1e9), best.value("gameSeconds", 0.0) * 1000.0 / 2.0) << best.dump();
    // The ride ends on the cart's arrival, so riders are told apart by their score: the best cuts nearly everything.
    if (c.rideEndsWon) {
        EXPECT_GT(best.value("score", 0) * 4, best.value("maxScore", 0) * 3) << best.dump();
    }
    if (std::string(c.mode) != "ELITE") {
        // Below the hardest mode the best player's win scores over half: the sheet never tells it to try again.
        EXPECT_GT(best.value("score", 0) * 2, best.value("maxScore", 0)) << best.dump();
        return;
    }
    const nlohmann::json worst = Play(run, c, "0");
    if (c.rideEndsWon) {
        EXPECT_LT(worst.value("score", 0) * 2, best.value("score", 0)) << worst.dump();
    } else {
        EXPECT_NE(worst.value("ending", "WIN"), "WIN") << worst.dump();
    }
}

INSTANTIATE_TEST_SUITE_P(BuiltLevels, SkillRule, testing::ValuesIn(Cases()), [](const auto& info) {
    return std::string(info.param.level) + "_" + info.param.mission + "_" + info.param.mode;
});

}  // namespace
}  // namespace veka
