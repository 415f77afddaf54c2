/*
 * Checks that LevelPieces::CheckBounds refuses a level file in which one value has been damaged,
 * and that its error names the file and the JSON place. Each case first checks the untouched file,
 * then overwrites one value in a copy of the content and checks again. LayoutFile::Forget has to
 * stand between a write and the next check, or values read earlier could be used again.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "../kit/ContentCopy.h"
#include "kit/LayoutFile.h"
#include "levels/shared/LevelPieces.h"
#include "platform/services/ContentFile.h"
#include "support/HeadlessFixture.h"

namespace veka::test {
namespace {

using LevelBoundsTest = HeadlessFixture;

// One damaged value of a shipped level file, in any mission: the check names the file and the place.
TEST_F(LevelBoundsTest, ADamagedCountSizeTimeOrPositionIsNamedInEveryMission) {
    struct Case {
        const char* file;
        const char* place;
        nlohmann::json value;
    };
    const Case cases[] = {
        {"wagonnet", "/missions/1/ride/targets/5/position/0", 1e9},  // once a physics assertion
        {"otage", "/scene/target/scale", -5},
        {"otage", "/missions/2/time/1", 0},
        {"cascade", "/missions/3/jars/blastRadius", nullptr},
        {"cascade", "/missions/1/targets/0/start", 1e9},
        {"voleur", "/missions/2/merchants/0/poolPerFood", 0.5},
        {"passerelle", "/missions/2/ring/count", -1},
        {"samourai", "/scene/aimSurface/size/0", "x"},
        {"practice", "/throwing/range/objects/0/size", nlohmann::json::array()},
        {"voleur", "/rules/tickDecrementScore/2", 3.4e39},
        {"pirate", "/scene/bulwark/tileSize/0", 0},  // a picture repeated without end
        {"pirate", "/scene/props/0/lean", 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + c.place);
        // A new copy for each case keeps one damaged value from reaching the next.
        ContentCopy copy;
        const std::string file = "levels/" + std::string(c.file) + ".json";
        nlohmann::json doc = nlohmann::json::parse(copy.Read(file));
        // Writing through a JSON pointer would create a missing place, so the path has to exist
        // beforehand.
        ASSERT_TRUE(doc.contains(nlohmann::json::json_pointer(c.place)));
        LevelPieces::CheckBounds(file.c_str());  // the shipped file passes
        doc[nlohmann::json::json_pointer(c.place)] = c.value;
        copy.Write(file, doc.dump());
        LayoutFile::Forget();
        try {
            LevelPieces::CheckBounds(file.c_str());
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            // A search limited to position 0 tests the start of the message, for example
            // "data/levels/otage.json: /missions/2/time/1: expected ".
            EXPECT_EQ(std::string(e.what()).rfind("data/" + file + ": " + c.place + ": expected ", 0), 0u) << e.what();
        }
        LayoutFile::Forget();
    }
}

}  // namespace
}  // namespace veka::test
