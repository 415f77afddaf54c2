/*
 * Checks the level data files against the tournament's missions and against the assets on disk,
 * without building a scene. One test goes from each mission to its level's file and looks for the
 * section that belongs to it. The other walks the whole JSON of two levels and turns the names it
 * finds into paths that must exist. Both also count what they checked, so that a run that finds
 * nothing fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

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
            // The file name is the level's enum name in lower case: a level called MERCENAIRE
            // would lead to levels/mercenaire.json.
            std::string level(EnumName(mission.level));
            // The parameter is unsigned char because std::tolower is undefined for negative values
            // other than EOF, which a plain char can hold.
            std::transform(level.begin(), level.end(), level.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            const std::string file = "levels/" + level + ".json";
            // A level without a data file is passed over and does not add to the count.
            if (!std::filesystem::exists(StoragePaths::DataPath(file))) continue;
            const ContentFile data = ContentFile::Load(file);
            // A mission id that repeats across competitions keys its section by both ("STEALTH/0").
            const std::string keyed = std::string(EnumName(competition.type)) + "/" + std::to_string(mission.id);
            const ContentNode missions = data.root()["missions"];
            EXPECT_TRUE(missions.Has(keyed) || missions.Has(std::to_string(mission.id)))
                << competition.name << " mission " << mission.id << " has no section in " << file;
            // A section found under the competition's key must also name that competition and
            // mission, which catches one copied under the wrong key. A section under the plain id
            // passes by being there.
            if (missions.Has(keyed)) {
                EXPECT_EQ(missions[keyed]["competition"].String(), EnumName(competition.type)) << keyed;
                EXPECT_EQ(missions[keyed]["mission"].Int(), int(mission.id)) << keyed;
            }
            ++checked;
        }
    EXPECT_GT(checked, 0);
}


/// Every picture, sound and animator the blowgun levels' files name is shipped.
TEST_F(MissionSectionsTest, TheBlowgunLevelsNameOnlyShippedPicturesSoundsAndAnimators) {
    for (const char* file : {"levels/surveillance.json", "levels/mercenaire.json"}) {
        const ContentFile data = ContentFile::Load(file);
        // A stack replaces recursion. It holds pointers into the document owned by data, which
        // stays alive and unchanged for the whole walk.
        std::vector<std::pair<std::string, const nlohmann::json*>> stack{{"", &data.root().json()}};
        int named = 0;
        while (!stack.empty()) {
            // The pair is copied out before the pop, since a reference to the top would dangle
            // once the entry is gone. Array elements are pushed with their array's key, so a
            // string in a list is still judged by the name of that list.
            auto [key, node] = stack.back();
            stack.pop_back();
            if (node->is_object())
                for (const auto& [k, v] : node->items()) stack.emplace_back(k, &v);
            else if (node->is_array())
                for (const auto& v : *node) stack.emplace_back(key, &v);
            else if (node->is_string()) {
                const std::string value = node->get<std::string>();
                std::string path;
                // The order of the cases matters. The Pictures/ prefix wins first, then the
                // controller key, and any other value with a slash counts as a sound unless its
                // key is comment. So loops/rail becomes sounds/SoundEffects/loops/rail.wav under
                // the assets.
                if (value.rfind("Pictures/", 0) == 0) path = StoragePaths::AssetsPath(value + ".png");
                else if (key == "controller") path = StoragePaths::DataPath("animators/" + value + ".json");
                else if (value.find('/') != std::string::npos && key != "comment")
                    path = StoragePaths::AssetsPath("sounds/SoundEffects/" + value + ".wav");
                // Strings that match none of the cases name no asset and are not counted.
                if (path.empty()) continue;
                ++named;
                EXPECT_TRUE(std::filesystem::exists(path)) << file << " names " << value << " (" << key << ")";
            }
        }
        EXPECT_GT(named, 10) << file;
    }
}

}  // namespace
}  // namespace veka::test
