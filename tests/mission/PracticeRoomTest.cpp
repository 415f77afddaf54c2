/*
 * Plays the whole practice room through its controls, pressing buttons found by name, the back key
 * and mapped keys, and checks what the player would then see or hear. A case begins with
 * LoadPractice or StartPlay, which load the room anew and point `gameplay` at its manager, so
 * pointers taken from an earlier room must not be used after that. The end of a mission is reached
 * with the room's scoring buttons, followed by real time for the panels to appear. Language, sound
 * switch and colour vision outlive a room, so the cases that change them set them back at their
 * end.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "common/AccessibilitySettings.h"
#include "common/KeyBindings.h"
#include "kit/ContentCopy.h"
#include "kit/LayoutFile.h"
#include "kit/Theme.h"
#include "mission/Commentary.h"
#include "mission/CounterInterface.h"
#include "mission/MissionFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "popups/NewLuckyCardPopup.h"
#include "popups/PopupManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/Localization.h"
#include "scenes/NavigationManager.h"
#include "services/AudioManager.h"
#include "services/CommentatorVoice.h"

namespace veka::test {
namespace {

// The comparisons are strict, so rectangles that merely touch do not overlap: one from 0 to 10 and
// one starting at 10 are apart. A rectangle of no size lying inside the other still counts as
// overlapping.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class PracticeRoomTest : public MissionFixture {
protected:
    /// Clicks the room's control `name` (a button of the room's layout) the way a touch does.
    void Click(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        // A failed ASSERT leaves this helper and not the case that called it, which goes on with
        // its next line.
        ASSERT_NE(go, nullptr) << name;
        ASSERT_NE(go->GetComponent<Button>(), nullptr) << name;
        go->GetComponent<Button>()->Press();
    }
    // Runs three frames to find out, so the call itself moves the game on. It relies on the room's
    // clock counting down: running means that less time is left afterwards.
    bool ClockRuns() {
        const float before = gameplay->chronometer->CurrentTime();
        StepFrames(3);
        return gameplay->chronometer->CurrentTime() < before;
    }
    // Reads the counter shown on screen, so a hit counts here once it has reached the display. The
    // room must be loaded, since the object is looked up by name without a check.
    int Hits() const { return GameObject::Find("Hits")->GetComponent<CounterInterface>()->CurrentValue(); }
};

TEST_F(PracticeRoomTest, APopupWithoutItsAnimatorStillShowsAndHidesAndNothingLocks) {
    ContentCopy content;
    // The file is taken away before the room loads, so the popup never has its animator in this
    // case.
    content.Remove("animators/Popup.json");
    StartPlay();
    // Both rounds run in the same room, so the second one also shows that closing by the button
    // left the popup able to open again.
    for (const bool byBack : {false, true}) {
        SCOPED_TRACE(byBack);
        Click("Pause");
        PausePopup* pause = Pause();
        EXPECT_TRUE(gameplay->IsPaused());
        EXPECT_FALSE(ClockRuns());
        auto* group = pause->GetComponent<CanvasGroup>();
        EXPECT_FLOAT_EQ(group->alpha(), 1.f);  // shown at once
        EXPECT_TRUE(pause->continuousButton->IsInteractable());
        if (byBack) PressBack();
        else pause->continuousButton->Press();
        EXPECT_FALSE(gameplay->IsPaused());
        // The button's round runs no frame between the press and these checks: with no animation
        // to wait for, the panel has to be gone when the call returns.
        EXPECT_FLOAT_EQ(group->alpha(), 0.f);
        // A panel that is invisible but still catches raycasts would take the touches meant for
        // the room's controls.
        EXPECT_FALSE(group->blocksRaycasts);
        EXPECT_TRUE(ClockRuns());
        const int hits = Hits();
        Click("Hit");
        EXPECT_EQ(Hits(), hits + 1);  // the controls act
    }
    // The popup was opened twice, yet the missing file is reported once.
    EXPECT_EQ(log->Count("Popup.json"), 1u);
}

// With no tournament running there is no mission or competition list to return to, so all four
// ways out lead to the same place: a fresh practice room.
TEST_F(PracticeRoomTest, OutsideATournamentEveryControlOfTheEndPanelActs) {
    enum class Leave { Replay, Missions, Competitions, Back };
    for (Leave leave : {Leave::Replay, Leave::Missions, Leave::Competitions, Leave::Back}) {
        SCOPED_TRACE(int(leave));
        StartPlay();
        // A Ref turns false once its object is destroyed. Kept from before the reload, it shows
        // below that the old room's manager is really gone and not merely replaced as the current
        // one.
        Ref<GameplayManager> ended(gameplay);
        Click("Fatal");  // graded VERYBAD: replay is offered
        // Ending a mission stops game time, and the end panel comes up in real time, so a second
        // is left for it before its buttons are pressed.
        RunFor(1.f);
        ASSERT_TRUE(ended->isEnding);
        PausePopup* panel = Pause();
        switch (leave) {
            case Leave::Replay: panel->replayButton->Press(); break;
            case Leave::Missions: panel->backToMissionButton->Press(); break;
            case Leave::Competitions: panel->backToCompetitionButton->Press(); break;
            case Leave::Back: PressBack(); break;
        }
        // The reload needs this frame before the current manager is read again.
        Step();
        // The room starts again: the world waits behind its start tutorial, then plays at full speed.
        gameplay = GameplayManager::Current();
        ASSERT_NE(gameplay, nullptr);
        EXPECT_FALSE(ended);
        EXPECT_FALSE(gameplay->isEnding);
        // When the start tutorial is not shown, play has already begun and time is already
        // running, so the check for stopped time applies to the tutorial alone.
        if (!gameplay->gameStarted()) {
            EXPECT_EQ(Time::timeScale, 0.f);
            gameplay->PlayGame();
        }
        EXPECT_EQ(Time::timeScale, 1.f);
    }
}

TEST_F(PracticeRoomTest, TheCardFoundTwiceInOneFrameLeavesPlayRunningOnceTheAnnouncementCloses) {
    GameObject::Create("PopupManager")->AddComponent<PopupManager>();
    StartTournament(0);
    StartPlay();
    LuckyCardHidden* card = gameplay->luckyCardBonus.Get();
    // Two projectiles of one throw reach the card in the same frame.
    card->Discovered();
    // The second call comes before any frame has run, while the first announcement is still being
    // dealt with. If each call paused the game but one closing resumed it, play would stay
    // stopped.
    card->Discovered();
    EXPECT_TRUE(gameplay->IsPaused());
    // Lets the announcement come up before the loop looks for it.
    Step();
    // Each announcement shown is closed with its button.
    for (int closes = 0; auto* shown = dynamic_cast<NewLuckyCardPopup*>(NavigationManager::Top()); ++closes) {
        // Two calls can lead to two announcements at most, so a third round means that the button
        // has no effect. Without this limit the loop would not end.
        ASSERT_LT(closes, 2) << "an announcement that its button does not close";
        shown->GetComponentInChildren<Button>()->Press();
        // Gives the closing announcement time to disappear and leave the navigation before the
        // next look.
        RunFor(0.5f);
    }
    EXPECT_FALSE(gameplay->IsPaused());
    EXPECT_TRUE(ClockRuns());
    // Back must reach the room and open its pause panel. An announcement left in the navigation
    // would receive the key instead.
    PressBack();
    EXPECT_TRUE(gameplay->IsPaused());
    EXPECT_EQ(NavigationManager::Top(), Pause());
}

TEST_F(PracticeRoomTest, EveryTextShownComesFromTheTranslations) {
    for (const char* language : {"en", "fr"}) {
        SCOPED_TRACE(language);
        Localization::SetCurrentLanguage(language);
        LoadPractice();
        // Play is not started, so the start tutorial is still on its first page, which the
        // comparison below expects.
        Step();
        std::vector<Text*> texts;
        // Hidden objects are included, so the texts of closed panels are checked as well.
        for (GameObject* root : engine->scenes().GetActiveScene()->GetRootGameObjects())
            for (Text* text : root->GetComponentsInChildren<Text>(true)) texts.push_back(text);
        // Guards against an empty list, with which the loop below would pass without checking
        // anything.
        EXPECT_GT(texts.size(), 30u);
        for (Text* text : texts) {
            SCOPED_TRACE(text->gameObject()->name());
            if (text == gameplay->_startTutorial->textTutorial.Get()) {
                // Its pages are the tutorial term's translation.
                EXPECT_EQ(text->text, gameplay->_startTutorial->Pages().at(0));
            } else if (!text->term.empty()) {
                EXPECT_TRUE(Localization::HasTerm(text->term)) << text->term;
                EXPECT_FALSE(text->text.empty());
            } else {
                // Numbers written by code: the clock, the counter, the card.
                EXPECT_TRUE(std::none_of(text->text.begin(), text->text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
                    << text->text;
            }
        }
        // Pins one label to a known word for each language. The checks above would also pass if
        // the room had stayed in English.
        EXPECT_EQ(GameObject::Find("Start")->GetComponentInChildren<Text>(true)->text,
                  std::string(language) == "fr" ? "Commencer" : "Start");
        EXPECT_EQ(GameObject::Find("Bonus")->GetComponentInChildren<Text>(true)->text, "+5 s");
    }
    Localization::SetCurrentLanguage("en");
}

TEST_F(PracticeRoomTest, TheResultSheetSaysTheRemarkInTheCurrentLanguageUnderTheSoundSwitch) {
    struct Case {
        const char* language;
        bool soundOn;
    };
    for (const Case c : {Case{"en", true}, Case{"fr", true}, Case{"en", false}}) {
        SCOPED_TRACE(std::string(c.language) + (c.soundOn ? " on" : " off"));
        Localization::SetCurrentLanguage(c.language);
        StartPlay();
        // The switch is set before the mission ends, because the remark is spoken when the result
        // sheet appears.
        AudioManager::isOn = c.soundOn;
        std::vector<std::string> said;
        CommentatorVoice* voice = gameplay->_ending->voice.Get();
        ASSERT_NE(voice, nullptr);
        // Each round loads a new room with a new voice, so the listener has to be added again.
        voice->onSpeak.AddListener([&said](std::string term) { said.push_back(term); });
        Click("Fatal");  // graded VERYBAD
        RunFor(2.f);
        // The term is announced in all three rounds, with the sound off too; the switch decides
        // only whether a clip plays.
        EXPECT_EQ(said, std::vector<std::string>{"Resultat/VERYBAD_jim"});
        const std::string line = std::string("sounds/SoundEffects/voice/") + c.language + "/Resultat/VERYBAD_jim.wav";
        int speaking = 0;
        // Other effects may be playing from the same pool, so only clips under the voice folder
        // are counted.
        for (const Ref<AudioSource>& source : AudioManager::Instance()->_poolSource)
            if (source && source->isPlaying() && source->clip && source->clip->file.find("/voice/") != std::string::npos) {
                ++speaking;
                EXPECT_NE(source->clip->file.find(line), std::string::npos) << source->clip->file;
            }
        EXPECT_EQ(speaking, c.soundOn ? 1 : 0);
        // Put back inside the loop, so that the next round loads its room with the sound on.
        AudioManager::isOn = true;
    }
    Localization::SetCurrentLanguage("en");
}

TEST_F(PracticeRoomTest, TheResultSheetAndTheEndPanelReadSideBySideAndTheBonusClearsTheButtons) {
    StartPlay();
    Click("Bonus");
    Step();
    // The remark and its bonus box stand clear of every control of the room.
    const ScreenRect remark = gameplay->_commentary->_commentaryTransform->GetScreenRect();
    const ScreenRect bonus = gameplay->_commentary->_commentaryBonusTransform->GetScreenRect();
    // The box must be open here, or its rectangle would say nothing about what the player sees.
    ASSERT_TRUE(gameplay->_commentary->_commentaryBonusTransform->gameObject()->activeInHierarchy());
    for (Button* button : gameplay->gameInterface->gameObject()->GetComponentsInChildren<Button>(false)) {
        SCOPED_TRACE(button->gameObject()->name());
        const ScreenRect r = button->GetComponent<RectTransform>()->GetScreenRect();
        EXPECT_FALSE(Overlap(r, remark));
        EXPECT_FALSE(Overlap(r, bonus));
    }

    Click("Miss");
    Click("Win");
    // Leaves real time for the end panel and then for the result sheet that follows it.
    RunFor(2.f);
    Ending* sheet = gameplay->_ending.Get();
    ASSERT_TRUE(sheet->gameObject()->activeInHierarchy());
    const ScreenRect window = Pause()->window->GetScreenRect();
    for (Text* label : sheet->gameObject()->GetComponentsInChildren<Text>(false)) {
        SCOPED_TRACE(label->gameObject()->name());
        EXPECT_FALSE(Overlap(label->GetScreenRect(), window));
    }
    // The sheet is drawn over the panel's veil.
    auto* root = sheet->transform()->parent();
    const auto& children = root->children();
    const auto at = [&](const Transform* t) { return std::find(children.begin(), children.end(), t) - children.begin(); };
    // Among children of one parent the later one is drawn on top. A transform that is not in the
    // list gets the index past the last, so the check also fails if the panel hangs under another
    // parent.
    EXPECT_GT(at(sheet->transform()), at(Pause()->transform()));
}

TEST_F(PracticeRoomTest, ThePauseKeyOpensThePausePanelAndARemappedOneDoes) {
    // The default key goes first, while the binding is still untouched. Each round loads a new
    // room, so the pause left open by P does not carry over.
    for (const KeyCode key : {KeyCode::P, KeyCode::K}) {
        SCOPED_TRACE(int(key));
        if (key != KeyCode::P) ASSERT_TRUE(KeyBindings::Set(KeyBindings::Action::Pause, key));
        StartPlay();
        // Press and release each get an input frame of their own, so the room sees the key go down
        // and then up instead of both at once.
        Input::BeginFrame();
        Input::Key(KeyCode::P, true);
        Step();
        Input::BeginFrame();
        Input::Key(KeyCode::P, false);
        Step();
        // After the remap the old key must do nothing, so P is pressed in the second round too and
        // has to leave the game running.
        EXPECT_EQ(gameplay->IsPaused(), key == KeyCode::P);
        if (key == KeyCode::P) continue;
        Input::BeginFrame();
        Input::Key(key, true);
        Step();
        Input::BeginFrame();
        Input::Key(key, false);
        Step();
        EXPECT_TRUE(gameplay->IsPaused());
    }
}

TEST_F(PracticeRoomTest, AHitAndAMissRemarkDifferInWordAndInColourForEveryColourVision) {
    using Vision = AccessibilitySettings::ColourVision;
    std::vector<Color> goods;
    for (const Vision vision : {Vision::Off, Vision::RedGreen, Vision::BlueYellow}) {
        SCOPED_TRACE(int(vision));
        AccessibilitySettings::SetColourVision(vision);
        // Theme and layouts are kept in memory once read. Both are dropped before the room loads,
        // or it would be built with the colours of the round before.
        Theme::Forget();
        LayoutFile::Forget();
        StartPlay();
        ASSERT_TRUE(gameplay->_commentary && gameplay->_commentary->commentaryText);
        Text* remark = gameplay->_commentary->commentaryText.Get();
        Click("Hit");
        Step();
        // Word and colour are copied, because the miss writes its own into the same text object.
        const std::string hitWord = remark->text;
        const Color hit = remark->color;
        Click("Miss");
        Step();
        EXPECT_NE(remark->text, hitWord);  // the word tells them apart whatever the colours
        EXPECT_NE(remark->color, hit);
        goods.push_back(hit);
    }
    // Compares the standard hit colour with that of each adapted vision; the two adapted ones are
    // not compared with each other.
    EXPECT_NE(goods[0], goods[1]);
    EXPECT_NE(goods[0], goods[2]);
    AccessibilitySettings::SetColourVision(Vision::Off);
    // Dropped again after the setting is back, so that the next case does not load the last
    // vision's colours.
    Theme::Forget();
    LayoutFile::Forget();
}

}  // namespace
}  // namespace veka::test
