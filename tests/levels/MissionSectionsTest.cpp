/*
 * Walks through the missions of the tournament content and checks that each one whose level has a
 * data file finds a section under its own id there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "platform/services/ContentFile.h"
#include "platform/services/StoragePaths.h"
#include "support/HeadlessFixture.h"
#include "tournament/TournamentContent.h"

namespace veka::test {
namespace {

using MissionSectionsTest = HeadlessFixture;

/// Each authored mission of a level that has a data file plays its own section, not another mission's.
TEST_F(MissionSectionsTest, EveryAuthoredMissionOfABuiltLevelHasItsOwnSection) {
    const TournamentContent content = TournamentContent::Load();
    int checked = 0;
    for (const Competition& competition : content.competitions)
        for (const Mission& mission : competition.missions) {
            std::string level(EnumName(mission.level));
            // The cast to unsigned char is needed because std::tolower is undefined for negative
            // values. OTAGE becomes levels/otage.json.
            std::transform(level.begin(), level.end(), level.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            const std::string file = "levels/" + level + ".json";
            // A level without a file is skipped, not failed.
            if (!std::filesystem::exists(StoragePaths::DataPath(file))) continue;
            const ContentFile data = ContentFile::Load(file);
            EXPECT_TRUE(data.root()["missions"].Has(std::to_string(mission.id)))
                << competition.name << " mission " << mission.id << " has no section in " << file;
            ++checked;
        }
    // Without this, a wrong data path would skip every mission and still pass.
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace veka::test
