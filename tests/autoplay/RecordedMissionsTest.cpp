#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ProgramRun.h"

namespace veka {
namespace {

using test::ProgramRun;

// One mission of every built level, recorded with the reports the program wrote then: replaying the same
// input must play the same mission, whatever was reshaped underneath.
constexpr const char* kRecorded[] = {"otage",  "samourai", "passerelle",   "cascade",    "pirate",
                                     "barque", "voleur",   "wagonnet", "surveillance", "mercenaire"};

std::string Fixture(const std::string& name) { return std::string(VEKA_REPLAY_DIR) + "/" + name; }

nlohmann::json Repeatable(nlohmann::json report) {
    report.erase("wallMs");
    report.erase("peakRssKb");
    return report;
}

TEST(RecordedMissions, ReplayToTheReportsRecordedWithThem) {
    ProgramRun run;
    for (const char* name : kRecorded) {
        std::ifstream in(Fixture(std::string(name) + ".json"));
        ASSERT_TRUE(in) << name;
        const nlohmann::json recorded = nlohmann::json::parse(in);
        const std::string report = std::string(name) + ".json";
        ASSERT_EQ(run.Run({"--replay", Fixture(std::string(name) + ".replay"), "--report", run.Path(report)}), 0)
            << name << "\n" << run.output();
        const auto replayed = run.Json(report);
        ASSERT_TRUE(replayed) << name << "\n" << run.output();
        EXPECT_EQ(Repeatable(*replayed), Repeatable(recorded)) << name;
    }
}

}  // namespace
}  // namespace veka
