/*
 * Checks the level files of the pirate deck and the boat crossing. The first test goes through the
 * shipped sections and passes their grids and steps to PirateGridData::Read and
 * BarqueCrossingData::Read. The second gives the same two readers damaged JSON and expects a
 * ContentError that names the place. The third walks both files and loads a clip for each string
 * that looks like a sound or an ambiance.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <regex>
#include <string>

#include "levels/barque/BarqueCrossingData.h"
#include "levels/pirate/PirateGridData.h"
#include "platform/audio/AudioClip.h"
#include "platform/services/ContentFile.h"
#include "platform/services/Resources.h"
#include "support/HeadlessFixture.h"

namespace veka::test {
namespace {

using KunaiLevelFilesTest = HeadlessFixture;

/// Every number array of a section named here holds one entry per mode.
void ExpectPerMode(const ContentNode& section, std::initializer_list<const char*> keys) {
    // A missing key leaves this helper at once, so the keys after it go unchecked, but the calling
    // test carries on.
    for (const char* key : keys) {
        ASSERT_TRUE(section.Has(key)) << section.path() << " has no " << key;
        EXPECT_EQ(section[key].size(), 3u) << section[key].path();
    }
}

TEST_F(KunaiLevelFilesTest, EverySectionNamesItsCompetitionAndFillsEveryModeAndItsGridsAndStepsRead) {
    const ContentFile pirate = ContentFile::Load("levels/pirate.json");
    int sections = 0;
    // The raw JSON supplies the keys; the section is then fetched again as a node, which knows its
    // path for the failure messages.
    for (const auto& [key, value] : pirate.root()["missions"].json().items()) {
        const ContentNode section = pirate.root()["missions"][key];
        const std::string competition = section["competition"].String();
        const std::string id = std::to_string(section["mission"].Int());
        // Mission 0 of EXPLOSIVE may be keyed "0" or "EXPLOSIVE/0", and nothing else.
        EXPECT_TRUE(key == id || key == competition + "/" + id) << key;
        ExpectPerMode(section, {"time", "luckyCardBonus", "speed", "health", "decrementPercentSpeed", "simulatedThrow"});
        for (const auto& [rule, _] : section["rules"].json().items()) EXPECT_EQ(section["rules"][rule].size(), 3u);
        const std::vector<PirateGridData> grids = PirateGridData::Read(section["grids"]);
        EXPECT_GE(grids.size(), 2u) << key << ": one grid is drawn per play";
        bool barrels = false;
        for (const PirateGridData& g : grids) barrels = barrels || !g.barrels.empty();
        // Holds in both directions: an explosive section needs barrels in at least one grid, and
        // another section may have none.
        EXPECT_EQ(barrels, competition == "EXPLOSIVE") << key;
        ++sections;
    }
    // An exact count, so a section that is added or dropped has to be reflected here.
    EXPECT_EQ(sections, 3);
    const ContentFile barque = ContentFile::Load("levels/barque.json");
    const ContentNode crossing = barque.root()["missions"]["1"];
    EXPECT_EQ(crossing["competition"].String(), "KUNAI");
    ExpectPerMode(crossing, {"time", "luckyCardBonus", "maxHealth", "seaSpeed", "numberRavens", "numberSqual",
                             "sizePixelHelpers"});
    const BarqueCrossingData steps = BarqueCrossingData::Read(crossing["steps"]);
    EXPECT_EQ(steps.steps.front().kind, BarqueCrossingData::Kind::Ravens);
    EXPECT_EQ(steps.steps.size(), 2u);
}

TEST_F(KunaiLevelFilesTest, ADamagedGridOrStepIsRefusedWithItsPlace) {
    // The place is a piece of text that must occur somewhere in the error's message.
    struct Case {
        const char* json;
        const char* place;
    };
    const Case grids[] = {
        {R"([{"lines":2,"percentStartTop":0.2,"percentEndBot":0.9,"percentLastStep":0.1,"pirates":[{"line":0,"percent":0,"positive":true}]}])",
         "/0/lines: expected an integer from 3"},
        {R"([{"lines":4,"percentStartTop":0.2,"percentEndBot":0.9,"percentLastStep":0.1,"pirates":[{"line":4,"percent":0,"positive":true}]}])",
         "/0/pirates/0/line"},
        {R"([{"lines":4,"percentStartTop":0.5,"percentEndBot":0.9,"percentLastStep":0.5,"pirates":[{"line":0,"percent":0,"positive":true}]}])",
         "/0/percentLastStep"},
        {R"([{"lines":4,"percentStartTop":0.2,"percentEndBot":1.5,"percentLastStep":0.1,"pirates":[]}])", "/0/percentEndBot"},
        {R"([])", "at least one grid"},
    };
    for (const Case& c : grids) {
        // Parsed outside the try block, so only an error from the reader itself counts as the
        // expected refusal.
        const ContentFile file = ContentFile::Parse(c.json, "pirate.json");
        try {
            PirateGridData::Read(file.root());
            // Reached only when the reader accepts the damaged grid.
            ADD_FAILURE() << c.json;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.place), std::string::npos) << e.what();
        }
    }
    // The second entry gives two delays where one for each of the three modes is needed.
    const Case steps[] = {
        {R"([{"kind":"storm"}])", "/0/kind"},
        {R"([{"kind":"ravens","secondToNextCall":[1,1],"speed":[1,1,1],"damage":1}])", "/0/secondToNextCall"},
        {R"([{"kind":"dialog"}])", "/0/kind"},  // the dialog plays with the ravens, never as a step
        {R"([])", "at least one step of ravens or squalls"},
    };
    for (const Case& c : steps) {
        const ContentFile file = ContentFile::Parse(c.json, "barque.json");
        try {
            BarqueCrossingData::Read(file.root());
            ADD_FAILURE() << c.json;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.place), std::string::npos) << e.what();
        }
    }
}

TEST_F(KunaiLevelFilesTest, EverySoundAndAmbianceTheFilesNameExists) {
    // Lower-case letters and underscores around exactly one slash; a capital, a digit or a second
    // slash means the string is not taken for a sound.
    const std::regex sound("^[a-z_]+/[a-z_]+$");
    int checked = 0;
    // A std::function rather than auto, because the lambda calls itself by name.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& v) {
        // Iterating an object yields its values, so keys are never tested as sound names.
        if (v.is_object() || v.is_array())
            for (const auto& child : v) walk(child);
        if (!v.is_string()) return;
        const std::string s = v.get<std::string>();
        if (s.starts_with("Ambiances/")) {
            EXPECT_TRUE(AudioClip::Load(s)) << s;
            ++checked;
        } else if (std::regex_match(s, sound)) {
            // The files leave out the SoundEffects folder, which is added here; ambiances carry
            // their full path.
            EXPECT_TRUE(AudioClip::Load("SoundEffects/" + s)) << s;
            ++checked;
        }
    };
    for (const char* name : {"levels/pirate.json", "levels/barque.json"}) walk(ContentFile::Load(name).root().json());
    // Guards against a pass in which the walk recognised next to nothing.
    EXPECT_GT(checked, 10);
}

}  // namespace
}  // namespace veka::test
