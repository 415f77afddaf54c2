#include "MenuWorld.h"
#include "common/PreferenceKeys.h"
#include "platform/services/Preferences.h"
#include "platform/ui/Toggle.h"
#include "services/LanguageManager.h"

namespace veka::test {
namespace {

class Options : public MenuWorld {
protected:
    void OpenOptions() {
        Open(Level::MAIN);
        LevelManager::Instance()->RunLevel(Level::OPTION, LoadType::NORMAL, false);
        StepFrames(3);
        ASSERT_TRUE(IsActive(Level::OPTION));
    }
    static std::string Term(const char* term) { return Localization::GetTranslation(term); }
};

TEST_F(Options, TheLanguageArrowsSwitchEveryTextAndTheChoiceIsStored) {
    OpenOptions();
    EXPECT_EQ(TextOf("LanguageValue"), "English");
    Click("LanguageNext", 0.1f);
    EXPECT_EQ(Localization::CurrentLanguage(), "fr");
    EXPECT_EQ(TextOf("LanguageValue"), "Français");
    EXPECT_EQ(TextOf("Title"), Localization::GetTranslation("Options/Title"));
    EXPECT_EQ(TextOf("DifficultyValue"), "Ninja");
    EXPECT_EQ(Preferences::GetString(LanguageManager::kPreference), "fr");
    Click("LanguagePrevious", 0.1f);
    EXPECT_EQ(Localization::CurrentLanguage(), "en");
}

TEST_F(Options, OpeningWithNothingStoredShowsTheModeAndItsMaximumOfLuckyCards) {
    OpenOptions();
    GameManager* game = GameManager::Instance();
    EXPECT_EQ(game->difficultyType, DifficultyMode::NINJA);
    EXPECT_EQ(game->MaxLuckCard(), 10);
    EXPECT_EQ(game->NbLuckyCard(), 10);
    EXPECT_EQ(TextOf("DifficultyValue"), Term("Options/Difficulty_NINJA"));
    EXPECT_EQ(TextOf("LuckyCardValue"), "10");

    Click("DifficultyNext", 0.1f);
    EXPECT_EQ(game->difficultyType, DifficultyMode::ELITE);
    EXPECT_EQ(TextOf("DifficultyValue"), Term("Options/Difficulty_ELITE"));
    EXPECT_EQ(TextOf("LuckyCardValue"), "5");
    EXPECT_EQ(Preferences::GetInt(PreferenceKeys::DifficultyGame, -1), int(DifficultyMode::ELITE));
    Click("DifficultyNext", 0.1f);
    EXPECT_EQ(game->difficultyType, DifficultyMode::APPRENTI);
    Click("DifficultyPrevious", 0.1f);
    EXPECT_EQ(game->difficultyType, DifficultyMode::ELITE);
}

TEST_F(Options, EachSwitchAppliesTheNewMaximumAndSaysSoWhenItLowersTheStartingCards) {
    OpenOptions();
    GameManager* game = GameManager::Instance();
    EXPECT_FALSE(Shown("LuckyCardNotice"));
    // From NINJA (10 of 10): each step re-clamps the starting count to the mode reached, nothing more.
    const struct { const char* press; DifficultyMode mode; int max, count; bool notice; } steps[] = {
        {"DifficultyNext", DifficultyMode::ELITE, 5, 5, true},
        {"DifficultyPrevious", DifficultyMode::NINJA, 10, 5, false},
        {"DifficultyPrevious", DifficultyMode::APPRENTI, 20, 5, false},
        {"DifficultyPrevious", DifficultyMode::ELITE, 5, 5, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(EnumName(step.mode));
        Click(step.press, 0.1f);
        EXPECT_EQ(game->difficultyType, step.mode);
        EXPECT_EQ(game->MaxLuckCard(), step.max);
        EXPECT_EQ(game->NbLuckyCard(), step.count);
        EXPECT_EQ(TextOf("LuckyCardValue"), std::to_string(step.count));
        EXPECT_EQ(Shown("LuckyCardNotice"), step.notice);
    }
    Click("DifficultyNext", 0.1f);  // APPRENTI: room for more
    Click("LuckyCardMore", 0.1f);
    EXPECT_EQ(game->NbLuckyCard(), 6);
    Click("DifficultyPrevious", 0.1f);  // ELITE again: lowered, and said
    EXPECT_EQ(game->NbLuckyCard(), 5);
    ASSERT_TRUE(Shown("LuckyCardNotice"));
    EXPECT_NE(TextOf("LuckyCardNotice").find("5"), std::string::npos);
    EXPECT_NE(TextOf("LuckyCardNotice").find(Term("Options/Difficulty_ELITE")), std::string::npos);
}

TEST_F(Options, TheLuckyCardStepsWrapAndAreStored) {
    OpenOptions();
    Click("LuckyCardMore", 0.1f);  // 10 is the maximum: back to 0
    EXPECT_EQ(TextOf("LuckyCardValue"), "0");
    Click("LuckyCardLess", 0.1f);
    EXPECT_EQ(TextOf("LuckyCardValue"), "10");
    Click("LuckyCardLess", 0.1f);
    EXPECT_EQ(TextOf("LuckyCardValue"), "9");
    EXPECT_EQ(Preferences::GetInt(PreferenceKeys::LuckyCardGame, -1), 9);
}

TEST_F(Options, TheSoundSwitchShowsTheOtherControlAndTheNewSetting) {
    OpenOptions();
    EXPECT_EQ(TextOf("SoundValue"), Term("Options/YES"));
    EXPECT_FALSE(Shown("SoundOn"));
    Click("SoundOff", 0.1f);
    EXPECT_FALSE(AudioManager::IsOn());
    EXPECT_EQ(Preferences::GetInt(PreferenceKeys::SoundGame, -1), 0);
    EXPECT_EQ(TextOf("SoundValue"), Term("Options/NO"));
    EXPECT_FALSE(Shown("SoundOff"));
    Click("SoundOn", 0.1f);
    EXPECT_TRUE(AudioManager::IsOn());
    EXPECT_EQ(TextOf("SoundValue"), Term("Options/YES"));
}

TEST_F(Options, TheLuckyCardQuestionBoxStoresNeverAskWhenUnticked) {
    OpenOptions();
    Toggle* ask = Find("AskLuckyCard")->GetComponent<Toggle>();
    EXPECT_TRUE(ask->isOn());
    Click("AskLuckyCard", 0.1f);
    EXPECT_FALSE(ask->isOn());
    EXPECT_EQ(Preferences::GetInt(PreferenceKeys::AskUseLuckyCardPopup, -1), 1);
    Click("AskLuckyCard", 0.1f);
    EXPECT_EQ(Preferences::GetInt(PreferenceKeys::AskUseLuckyCardPopup, -1), 0);
}

TEST_F(Options, TheCloudLineNamesTheFolderInUse) {
    OpenOptions();
    EXPECT_EQ(TextOf("CloudValue"), Term("Options/CloudNone"));
    GameServicesManager::UseCloudFolder(DataDir() + "/cloud");
    LevelManager::Instance()->RunLevel(Level::OPTION, LoadType::NORMAL, true);
    StepFrames(2);
    EXPECT_EQ(TextOf("CloudValue"), DataDir() + "/cloud");
}

TEST_F(Options, BackAndEscapeReturnToTheMainMenu) {
    OpenOptions();
    Click("Back");
    EXPECT_TRUE(WaitFor(Level::MAIN));
    LevelManager::Instance()->RunLevel(Level::OPTION, LoadType::NORMAL, false);
    StepFrames(2);
    Key(KeyCode::Escape);
    EXPECT_TRUE(WaitFor(Level::MAIN));
}

}  // namespace
}  // namespace veka::test
