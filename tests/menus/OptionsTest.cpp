/*
 * Drives the options screen through its named controls and keys, then checks what it shows against
 * the settings behind it. Most tests open the screen with the fixture's helper, click or press,
 * and compare the displayed text with GameManager, AudioManager, KeyBindings,
 * AccessibilitySettings or the stored Preferences. The expected numbers build on one another
 * within a test, since each click starts from the value the last one left. Language, sound and
 * preferences are reached through static calls, so a test that changes the language sets it back
 * to English before it ends.
 */
#include "MenuWorld.h"
#include "common/AccessibilitySettings.h"
#include "common/KeyBindings.h"
#include "common/PreferenceKeys.h"
#include "kit/Theme.h"
#include "menus/AccessibilityPage.h"
#include "menus/KeyboardNavigation.h"
#include "platform/services/Preferences.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Toggle.h"
#include "services/LanguageManager.h"

namespace veka::test {
namespace {

class Options : public MenuWorld {
protected:
    // Passes through MAIN before running OPTION, so the tests that leave the screen have the main
    // menu to return to. It returns void because GoogleTest's ASSERT macros can only be used in
    // functions that do.
    void OpenOptions() {
        Open(Level::MAIN);
        LevelManager::Instance()->RunLevel(Level::OPTION, LoadType::NORMAL, false);
        StepFrames(3);
        ASSERT_TRUE(IsActive(Level::OPTION));
    }
    // Looks the term up in the language current at the moment of the call, so call it after a
    // language switch and not before.
    static std::string Term(const char* term) { return Localization::GetTranslation(term); }
};

TEST_F(Options, TheLanguageArrowsSwitchEveryTextAndTheChoiceIsStored) {
    OpenOptions();
    EXPECT_EQ(TextOf("LanguageValue"), "English");
    Click("LanguageNext", 0.1f);
    EXPECT_EQ(Localization::CurrentLanguage(), "fr");
    EXPECT_EQ(TextOf("LanguageValue"), "Français");
    // GetTranslation is called after the switch, so this compares the title with the French text;
    // a title left in English would fail where the two languages differ.
    EXPECT_EQ(TextOf("Title"), Localization::GetTranslation("Options/Title"));
    EXPECT_EQ(TextOf("DifficultyValue"), "Ninja");
    EXPECT_EQ(Preferences::GetString(LanguageManager::kPreference), "fr");
    // Checks the opposite arrow and also leaves the language at English, which the literal texts
    // of other tests count on.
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

    // The modes form a ring: APPRENTI, NINJA, ELITE, then APPRENTI again. From NINJA one step
    // reaches ELITE, whose maximum of 5 pulls the 10 starting cards down to 5; the next step wraps
    // to APPRENTI.
    Click("DifficultyNext", 0.1f);
    EXPECT_EQ(game->difficultyType, DifficultyMode::ELITE);
    EXPECT_EQ(TextOf("DifficultyValue"), Term("Options/Difficulty_ELITE"));
    EXPECT_EQ(TextOf("LuckyCardValue"), "5");
    // The -1 is no mode expected here, so a choice that was never stored cannot pass for one that
    // was.
    EXPECT_EQ(Preferences::GetInt(PreferenceKeys::DifficultyGame, -1), int(DifficultyMode::ELITE));
    Click("DifficultyNext", 0.1f);
    EXPECT_EQ(game->difficultyType, DifficultyMode::APPRENTI);
    // Crosses the wrap in the other direction, from the first mode to the last.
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
    // The notice depends on the count being lowered, not on the mode reached. ELITE appears twice:
    // the first time 10 becomes 5 and the notice shows, the last time the count is already 5 and
    // it stays hidden. Going back up to a maximum of 10 or 20 does not restore the cards that were
    // cut.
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
    // The notice has to carry both the new count and the name of the mode. Searching for the parts
    // leaves the rest of the wording free to change.
    EXPECT_NE(TextOf("LuckyCardNotice").find("5"), std::string::npos);
    EXPECT_NE(TextOf("LuckyCardNotice").find(Term("Options/Difficulty_ELITE")), std::string::npos);
}

TEST_F(Options, TheLuckyCardStepsWrapAndAreStored) {
    OpenOptions();
    Click("LuckyCardMore", 0.1f);  // 10 is the maximum: back to 0
    EXPECT_EQ(TextOf("LuckyCardValue"), "0");
    // One step below 0 wraps to the maximum of the current mode, 10 for NINJA; the next click is
    // an ordinary step down to 9, which is the value that must be stored.
    Click("LuckyCardLess", 0.1f);
    EXPECT_EQ(TextOf("LuckyCardValue"), "10");
    Click("LuckyCardLess", 0.1f);
    EXPECT_EQ(TextOf("LuckyCardValue"), "9");
    EXPECT_EQ(Preferences::GetInt(PreferenceKeys::LuckyCardGame, -1), 9);
}

TEST_F(Options, TheSoundSwitchShowsTheOtherControlAndTheNewSetting) {
    OpenOptions();
    EXPECT_EQ(TextOf("SoundValue"), Term("Options/YES"));
    // Each control is named after what it does, not after the current state: SoundOff is the one
    // on screen while the sound is on, and clicking it swaps it for SoundOn.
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
    // The stored value is the reverse of the tick: unticked writes 1, ticked writes 0. Code that
    // reads this key must keep that sense.
    EXPECT_EQ(Preferences::GetInt(PreferenceKeys::AskUseLuckyCardPopup, -1), 1);
    Click("AskLuckyCard", 0.1f);
    EXPECT_EQ(Preferences::GetInt(PreferenceKeys::AskUseLuckyCardPopup, -1), 0);
}

TEST_F(Options, TheCloudLineNamesTheFolderInUse) {
    OpenOptions();
    EXPECT_EQ(TextOf("CloudValue"), Term("Options/CloudNone"));
    GameServicesManager::UseCloudFolder(DataDir() + "/cloud");
    // The folder is chosen after the screen was built, so the level is run again, this time with
    // true as its last argument, before the line is read.
    LevelManager::Instance()->RunLevel(Level::OPTION, LoadType::NORMAL, true);
    StepFrames(2);
    EXPECT_EQ(TextOf("CloudValue"), DataDir() + "/cloud");
}

// Tries the control first, then the key. The second opening starts from the main menu that Back
// led to, so it also shows that the screen can be entered again after it was left.
TEST_F(Options, BackAndEscapeReturnToTheMainMenu) {
    OpenOptions();
    Click("Back");
    EXPECT_TRUE(WaitFor(Level::MAIN));
    LevelManager::Instance()->RunLevel(Level::OPTION, LoadType::NORMAL, false);
    StepFrames(2);
    Key(KeyCode::Escape);
    EXPECT_TRUE(WaitFor(Level::MAIN));
}

TEST_F(Options, ThePagesFollowOneAnotherEachInTheSheetsPlace) {
    OpenOptions();
    const char* sheets[] = {"Sheet", "AccessSheet", "SoundSheet", "KeysSheet"};
    const char* nexts[] = {"ShowAccessibility", "ShowSound", "ShowKeys", "ShowGeneral"};
    // Five rounds over four pages: round 4 is page 0 again, which proves that ShowGeneral closes
    // the ring. In each round only the current sheet and its own switch may be visible. The last
    // click leaves the accessibility page open, and the steps after the loop start from there.
    for (int round = 0; round < 5; ++round) {
        const int page = round % 4;
        SCOPED_TRACE(sheets[page]);
        for (int other = 0; other < 4; ++other) {
            EXPECT_EQ(Shown(sheets[other]), other == page);
            EXPECT_EQ(Shown(nexts[other]), other == page);
        }
        Click(nexts[page], 0.1f);
    }
    // Back, by key or control, steps to the page before, then leaves the screen.
    Click("ShowSound", 0.1f);
    Click("ShowKeys", 0.1f);
    Key(KeyCode::Escape);
    EXPECT_TRUE(Shown("SoundSheet"));
    Click("Back", 0.1f);
    EXPECT_TRUE(Shown("AccessSheet"));
    Key(KeyCode::Escape);
    EXPECT_TRUE(Shown("Sheet"));
    Key(KeyCode::Escape);
    EXPECT_TRUE(WaitFor(Level::MAIN));
}

TEST_F(Options, EachAccessibilitySettingStepsRoundItsChoicesIsStoredAndReadBack) {
    struct Case {
        const char* row;
        const char* key;
        std::vector<int> stored;  // after each click on Next, from the default
        const char* shownLast;
    };
    // The rows must stay in page order, with those of the accessibility page before those of the
    // sound page, because the loop below only ever moves forward from one to the other.
    const Case cases[] = {
        {"ColourVision", AccessibilitySettings::ColourVisionKey, {1, 2, 0}, "Usual"},
        {"TextSize", AccessibilitySettings::TextSizeKey, {2, 0, 1}, "Normal"},
        {"GameSpeed", AccessibilitySettings::GameSpeedKey, {80, 60, 100}, "100 %"},
        {"AssistedAim", AccessibilitySettings::AssistedAimKey, {10, 20, 0}, "Off"},
        {"TapToThrow", AccessibilitySettings::TapToThrowKey, {1, 0}, "Off"},
        {"ReducedMotion", AccessibilitySettings::ReducedMotionKey, {1, 0}, "Off"},
        {"HoldFreeBow", AccessibilitySettings::HoldFreeBowKey, {1, 0}, "Off"},
        {"EasySlash", AccessibilitySettings::EasySlashKey, {1, 0}, "Off"},
        {"EffectsVolume", AccessibilitySettings::EffectsVolumeKey, {75, 50, 25, 0, 100}, "100 %"},
        {"VoiceVolume", AccessibilitySettings::VoiceVolumeKey, {75, 50, 25, 0, 100}, "100 %"},
        {"MusicVolume", AccessibilitySettings::MusicVolumeKey, {75, 50, 25, 0, 100}, "100 %"},
    };
    OpenOptions();
    Click("ShowAccessibility", 0.1f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // A row whose arrow is not visible is on the next page. The sheet is noted before the
        // clicks, so that each of them can be checked to leave the same page open.
        if (!Shown(std::string(c.row) + "Next")) Click("ShowSound", 0.1f);
        const std::string sheet = Shown("AccessSheet") ? "AccessSheet" : "SoundSheet";
        // The list ends on the default, so going through it is one full turn. Game speed, for
        // example, goes from 100 to 80, 60 and back to 100.
        for (int expected : c.stored) {
            Click(std::string(c.row) + "Next", 0.1f);
            EXPECT_EQ(Preferences::GetInt(c.key, -1), expected);
            EXPECT_TRUE(Shown(sheet));  // a new look builds the screen again on this page
        }
        EXPECT_EQ(TextOf(std::string(c.row) + "Value"), c.shownLast);
        // One step back from the default lands on the last choice before it, the second last entry
        // of the list: 60 for game speed, 1 for a switch, 0 for a volume. This also leaves each
        // setting away from its default for the check after the reload.
        Click(std::string(c.row) + "Previous", 0.1f);
        EXPECT_EQ(Preferences::GetInt(c.key, -1), c.stored[c.stored.size() - 2]);
    }
    // Kept across a restart: read back from the file.
    Preferences::Reload();
    // These are the values the Previous clicks left, for example 2 for colour vision, read as
    // BlueYellow, and 0 for text size, read as Small. As none is a default, a lost file could not
    // pass.
    EXPECT_EQ(AccessibilitySettings::colourVision(), AccessibilitySettings::ColourVision::BlueYellow);
    EXPECT_EQ(AccessibilitySettings::textSize(), AccessibilitySettings::TextSize::Small);
    EXPECT_EQ(AccessibilitySettings::gameSpeed(), 60);
    EXPECT_EQ(AccessibilitySettings::assistedAim(), 20);
    EXPECT_TRUE(AccessibilitySettings::tapToThrow());
    EXPECT_TRUE(AccessibilitySettings::reducedMotion());
    EXPECT_EQ(AccessibilitySettings::volume(AccessibilitySettings::Channel::Music), 0);
}

TEST_F(Options, EachKindOfSoundPlaysAtItsOwnLevelAtOnce) {
    OpenOptions();
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    Click("ShowAccessibility", 0.1f);
    Click("ShowSound", 0.1f);
    Click("EffectsVolumeNext", 0.1f);  // 75 %
    Click("EffectsVolumeNext", 0.1f);  // 50 %
    Click("VoiceVolumePrevious", 0.1f);  // 0 %
    // All three sounds use the same file at volume 1, so any difference in gain comes from the
    // level of their channel alone: 0.5 for effects, 0 for voice, and 1 for the loop, whose music
    // level is still untouched.
    AudioSource* effect = audio->PlayOnShoot("throw/shuriken", 1.f);
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->gain(), 0.5f);
    AudioSource* voice = audio->PlayVoice("throw/shuriken", 1.f);
    ASSERT_NE(voice, nullptr);
    EXPECT_FLOAT_EQ(voice->gain(), 0.f);
    AudioSource* loop = audio->Play("throw/shuriken", 1.f, true);
    ASSERT_NE(loop, nullptr);
    EXPECT_FLOAT_EQ(loop->gain(), 1.f);
    Click("MusicVolumeNext", 0.1f);  // 75 %: what loops now plays lower at once
    EXPECT_FLOAT_EQ(loop->gain(), 0.75f);
}

TEST_F(Options, DamagedAccessibilityValuesReadAsTheDefaults) {
    // 7 is not among the choices these settings step through, so each getter has to fall back to
    // its default by itself; no screen is opened that could correct the value first.
    for (const char* key : {AccessibilitySettings::ColourVisionKey, AccessibilitySettings::TextSizeKey,
                            AccessibilitySettings::GameSpeedKey, AccessibilitySettings::AssistedAimKey,
                            AccessibilitySettings::TapToThrowKey})
        Preferences::SetInt(key, 7);
    EXPECT_EQ(AccessibilitySettings::colourVision(), AccessibilitySettings::ColourVision::Off);
    EXPECT_EQ(AccessibilitySettings::textSize(), AccessibilitySettings::TextSize::Normal);
    EXPECT_EQ(AccessibilitySettings::gameSpeed(), 100);
    EXPECT_EQ(AccessibilitySettings::assistedAim(), 0);
    EXPECT_FALSE(AccessibilitySettings::tapToThrow());
}

TEST_F(Options, TheLargeTextRebuildsTheScreenWithLargerLettersInBothLanguages) {
    OpenOptions();
    Click("ShowAccessibility", 0.1f);
    // Keeps the number and not the component, because the click builds the screen again; the
    // caption is looked up afresh for the comparison.
    const int normal = Find("TextSizeCaption")->GetComponent<Text>()->fontSize;
    Click("TextSizeNext", 0.1f);
    EXPECT_GT(Find("TextSizeCaption")->GetComponent<Text>()->fontSize, normal);
    EXPECT_EQ(TextOf("TextSizeValue"), "Large");
    Localization::SetCurrentLanguage("fr");
    // Setting the language directly does not go through the screen's arrows, so the level is run
    // again to build its texts in French. It reopens on the general page, hence the second click
    // on ShowAccessibility.
    LevelManager::Instance()->RunLevel(Level::OPTION, LoadType::NORMAL, true);
    StepFrames(2);
    Click("ShowAccessibility", 0.1f);
    EXPECT_EQ(TextOf("TextSizeValue"), "Grande");
    EXPECT_EQ(TextOf("TextSizeCaption"), "Taille du texte");
    Localization::SetCurrentLanguage("en");
}

TEST_F(Options, TheAccessibilityPageIsReachedAndUsedWithTheKeyboard) {
    OpenOptions();
    // Tab walks every control: the page's switch is among them, and Enter presses it.
    auto* keys = Find("Options")->GetComponent<KeyboardNavigation>();
    ASSERT_NE(keys, nullptr);
    // Gives an empty name while nothing has the focus, so the loops below can start before the
    // first Tab.
    auto focusedName = [keys] { return keys->focused() ? keys->focused()->gameObject()->name() : std::string(); };
    // Tabs until the control is reached rather than a fixed number of times, so adding a control
    // does not break the test. The limit of 30 ends the loop if the focus never gets there, and
    // the assertion then reports where it stopped.
    for (int i = 0; i < 30 && focusedName() != "ShowAccessibility"; ++i) Key(KeyCode::Tab);
    ASSERT_EQ(focusedName(), "ShowAccessibility");
    Key(KeyCode::Return);
    RunFor(0.2f);
    ASSERT_TRUE(Shown("AccessSheet"));
    for (int i = 0; i < 30 && focusedName() != "GameSpeedNext"; ++i) Key(KeyCode::Tab);
    ASSERT_EQ(focusedName(), "GameSpeedNext");
    Key(KeyCode::Return);
    RunFor(0.2f);
    EXPECT_EQ(AccessibilitySettings::gameSpeed(), 80);
}

TEST_F(Options, ARemappedKeyActsAndTheOldOneNoLongerDoesAndAConflictIsRefused) {
    OpenOptions();
    // The pages are reached only one after the other, so this order matters.
    for (const char* page : {"ShowAccessibility", "ShowSound", "ShowKeys"}) Click(page, 0.1f);
    ASSERT_TRUE(Shown("KeysSheet"));
    EXPECT_EQ(TextOf("BackKey/Label"), "Escape");
    EXPECT_EQ(TextOf("PowerKey/Label"), "Space");

    // A key another action of the same missions holds is refused; the old key stays.
    Click("PowerKey", 0.1f);
    EXPECT_EQ(TextOf("KeyStatus"), "Press the new key for Power");
    Key(KeyCode::L);
    EXPECT_EQ(TextOf("KeyStatus"), "Refused: L is kept for Second power");
    // The binding itself is checked besides the message: a refusal must leave Space in place.
    EXPECT_EQ(KeyBindings::Key(KeyBindings::Action::Power), KeyCode::Space);
    // One kept for the menus too.
    Click("PowerKey", 0.1f);
    Key(KeyCode::Return);
    EXPECT_EQ(TextOf("KeyStatus"), "Refused: Enter moves through the menus");
    // The bow's draw never meets the powers: it may share their key.
    Click("BowDrawKey", 0.1f);
    Key(KeyCode::L);
    EXPECT_EQ(KeyBindings::Key(KeyBindings::Action::BowDraw), KeyCode::L);

    // Back on B: Escape, pressed to bind, does not leave; afterwards it does nothing, B steps back a page.
    Click("BackKey", 0.1f);
    Key(KeyCode::B);
    EXPECT_EQ(TextOf("BackKey/Label"), "B");
    EXPECT_EQ(Preferences::GetInt("Key_Back", -1), int(KeyCode::B));
    Key(KeyCode::Escape);
    // Gives a wrongly accepted Escape ten frames to leave the page before the checks that nothing
    // moved.
    StepFrames(10);
    EXPECT_TRUE(IsActive(Level::OPTION));
    EXPECT_TRUE(Shown("KeysSheet"));
    Key(KeyCode::B);
    EXPECT_TRUE(Shown("SoundSheet"));
}

TEST_F(Options, TheKeyThatIsBoundDoesNotLeaveTheScreenWhileItIsTaken) {
    OpenOptions();
    for (const char* page : {"ShowAccessibility", "ShowSound", "ShowKeys"}) Click(page, 0.1f);
    Click("PauseKey", 0.1f);
    Key(KeyCode::Escape);  // Back holds it: refused, and the screen stays
    StepFrames(10);
    EXPECT_TRUE(IsActive(Level::OPTION));
    EXPECT_EQ(TextOf("KeyStatus"), "Refused: Escape is kept for Back");
    // Damaged stored keys read as the usual ones.
    Preferences::SetInt("Key_Zoom", 9999);
    Preferences::SetInt("Key_Pause", int(KeyCode::Escape));
    StartEngine(true);
    EXPECT_EQ(KeyBindings::Key(KeyBindings::Action::Zoom), KeyCode::Z);
    EXPECT_EQ(KeyBindings::Key(KeyBindings::Action::Pause), KeyCode::P);
}

}  // namespace
}  // namespace veka::test
