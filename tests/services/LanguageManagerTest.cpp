/*
 * Tests choosing the game's language: stepping through the enabled languages, and storing the
 * choice for the next launch. Three empty tables stand in for real translations, as only the
 * language codes matter. The localization service and the preferences are static, so the fixture
 * resets them around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/services/Localization.h"
#include "platform/services/Preferences.h"
#include "services/LanguageManager.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

class Languages : public test::HeadlessFixture {
protected:
    void SetUp() override {
        Preferences::DeleteAll();
        LoadTables();
        manager = GameObject::Create("Languages")->AddComponent<LanguageManager>();
    }
    void TearDown() override {
        HeadlessFixture::TearDown();
        // The usual languages are put back after the base teardown, because the tables outlive the
        // fixture.
        Localization::Clear();
        Localization::LoadLanguages();
    }
    static void LoadTables() {
        Localization::Clear();
        // The order fixes the indices used below: en is 0, fr is 1, de is 2. The first one loaded
        // becomes the current language.
        for (const char* code : {"en", "fr", "de"}) Localization::LoadLanguage(code, "{}", code);
    }
    LanguageManager* manager = nullptr;
};

struct CycleCase {
    std::string current;
    bool next;
    std::string expected;
};

TEST_F(Languages, CycleWrapsBothWaysAndCopesWithACurrentLanguageMissingFromTheList) {
    // From de, at index 2, next wraps to 0; from en, previous wraps to 2. With the index at -1,
    // next gives the first language and previous the last. Plain wrapping would give (-1 - 1 + 3)
    // % 3 = 1 there, which is fr, so that case needs its own handling.
    const CycleCase cases[] = {
        {"en", true, "fr"}, {"de", true, "en"},  {"fr", false, "en"},
        {"en", false, "de"}, {"xx", true, "en"}, {"xx", false, "de"},
    };
    for (const CycleCase& c : cases) {
        // Starts each case from the same language, so the result of the previous one has no
        // influence.
        Localization::SetCurrentLanguage("en");
        manager->Init();
        if (c.current == "xx") {
            manager->_index = -1;  // the service's language is not an enabled one
        } else {
            Localization::SetCurrentLanguage(c.current);
            manager->Init();
        }
        c.next ? manager->NextLanguage() : manager->PrevLanguage();
        EXPECT_EQ(Localization::CurrentLanguage(), c.expected) << c.current << (c.next ? " next" : " previous");
    }
}

TEST_F(Languages, StartReadsTheEnabledLanguagesAndTheCurrentOne) {
    Localization::SetCurrentLanguage("fr");
    Step();
    EXPECT_EQ(manager->_languages, (std::vector<std::string>{"en", "fr", "de"}));
    EXPECT_EQ(manager->_index, 1);
}

TEST_F(Languages, TheChoiceIsStoredAndAppliedAtTheNextLaunch) {
    Step();
    manager->NextLanguage();
    ASSERT_EQ(Localization::CurrentLanguage(), "fr");

    // A new run: preferences read from the file again, tables loaded afresh (English first).
    Preferences::Reload();
    LoadTables();
    // Confirms that reloading alone does not bring fr back; applying the stored choice does.
    ASSERT_EQ(Localization::CurrentLanguage(), "en");
    EXPECT_TRUE(LanguageManager::ApplyStoredLanguage());
    EXPECT_EQ(Localization::CurrentLanguage(), "fr");
}

TEST_F(Languages, AStoredLanguageWithoutTableIsIgnored) {
    // The code is stored but has no table, so applying it reports false and keeps the current
    // language.
    Preferences::SetString(LanguageManager::kPreference, "xx");
    EXPECT_FALSE(LanguageManager::ApplyStoredLanguage());
    EXPECT_EQ(Localization::CurrentLanguage(), "en");
}

}  // namespace
}  // namespace veka
