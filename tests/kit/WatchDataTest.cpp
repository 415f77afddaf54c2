/*
 * Checks that edits to the data files reach a running game: a good edit rebuilds the scene, and a
 * damaged one is reported while the scene goes on. The tests edit a scratch copy of the data, poll
 * the watcher by hand and then step a frame in which the rebuild happens. They also check that
 * idle polling allocates nothing and that damaged data stops start-up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/SceneRegistry.h"
#include "kit/ContentCopy.h"
#include "kit/DataWatcher.h"
#include "levels/practice/PracticeScene.h"
#include "mission/Chronometer.h"
#include "mission/GameplayManager.h"
#include "platform/core/Scene.h"
#include "platform/services/ContentFile.h"
#include "platform/services/Localization.h"
#include "scenes/SceneTable.h"
#include "support/AllocationCounter.h"
#include "support/HeadlessFixture.h"
#include "tournament/TournamentContent.h"

namespace veka::test {
namespace {

class WatchDataTest : public HeadlessFixture {
protected:
    // The watcher exists only after WatchData, so it is fetched after that. The scene is loaded
    // last and stepped once, so that a GameplayManager is running when a test starts.
    void SetUp() override {
        Localization::LoadLanguages();
        RegisterPracticeScene(engine->scenes());
        SceneRegistry::WatchData(*engine);
        watcher = engine->GetSystem<DataWatcher>();
        ASSERT_NE(watcher, nullptr);
        engine->scenes().LoadScene(kPracticeSceneIndex);
        Step();
    }
    // Asks for the current manager every time, because a rebuild replaces it.
    float ClockTime() const { return GameplayManager::Current()->chronometer->Time(); }

    // As a member it is made before SetUp runs, so everything loaded there already comes from the
    // copy.
    ContentCopy content;
    DataWatcher* watcher = nullptr;
};

TEST_F(WatchDataTest, AnEditedLevelRebuildsTheSceneAndADamagedEditKeepsIt) {
    EXPECT_FLOAT_EQ(ClockTime(), 60.f);
    // The text must match the shipped file exactly, or Edit throws and the test fails here.
    content.Edit("levels/practice.json", "\"time\": [60, 60, 60]", "\"time\": [45, 45, 45]");
    EXPECT_TRUE(watcher->Poll());
    Step();
    EXPECT_FLOAT_EQ(ClockTime(), 45.f);
    EXPECT_TRUE(log->Contains("data changed: data/levels/practice.json"));

    struct Case {
        const char* what;
        const char* file;
        const char* from;
        const char* to;
        const char* reported;
    };
    for (const Case& c : {Case{"not JSON", "ui/practice.json", "{", "{{", "data/ui/practice.json: not valid JSON"},
                          Case{"a missing element", "ui/popups.json", "\"name\": \"Replay\"", "\"name\": \"Again\"",
                               "data/ui/popups.json: /PausePopup/elements: expected an element named \"Replay\" (a button)"},
                          Case{"a colour the theme lacks", "ui/theme.json", "\"label\": \"white\", \"textSize\": \"count\"",
                               "\"label\": \"whitish\", \"textSize\": \"count\"",
                               "data/ui/theme.json: /buttonStyles/card/label: expected the name of a theme colour"}}) {
        SCOPED_TRACE(c.what);
        const std::string before = content.Read(c.file);
        // This reference turns false when the manager is destroyed, which shows whether the scene
        // was rebuilt.
        Ref<GameplayManager> running(GameplayManager::Current());
        content.Edit(c.file, c.from, c.to);
        // Poll reports that a file changed, even if its new content is refused.
        EXPECT_TRUE(watcher->Poll());
        Step();
        EXPECT_TRUE(running);  // the running scene goes on
        EXPECT_TRUE(log->Contains(c.reported)) << c.reported;
        // Write moves the file time on by another second, so the repair counts as a new change,
        // and the next case starts from good data.
        content.Write(c.file, before);
        EXPECT_TRUE(watcher->Poll());
        Step();
        EXPECT_FALSE(running);  // mended: built again
    }
    // The level edit from the start has survived all the rebuilds.
    EXPECT_FLOAT_EQ(ClockTime(), 45.f);
}

TEST_F(WatchDataTest, PollingUnchangedFilesAllocatesNothing) {
    // Makes sure that there are files to look at, so a count of zero allocations means something.
    EXPECT_GT(watcher->watchedCount(), 10u);
    watcher->Poll();
    AllocationCounter counter;
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(watcher->Poll());
    EXPECT_EQ(counter.allocations(), 0);
}

TEST_F(WatchDataTest, ADamagedLayoutStopsStartUpNamingTheFile) {
    // SetUp has already run on good data, so only the Install below meets the damage.
    content.Edit("ui/loading.json", "\"kind\": \"gauge\"", "\"kind\": \"box\"");
    try {
        SceneRegistry::Install(std::make_shared<const TournamentContent>(TournamentContent::Load()),
                               std::make_shared<const SceneTable>(SceneTable::Load()));
        ADD_FAILURE() << "started";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "data/ui/loading.json: /Loading/elements/2: expected a gauge for \"ProgressBar\" (found a box)");
    }
}

}  // namespace
}  // namespace veka::test
