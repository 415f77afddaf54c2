/*
 * Checks that a commentator line is chosen by the current language, played at the voice level and
 * announced through onSpeak even when no sound comes out. The fixture puts an AudioManager and a
 * CommentatorVoice on one object and gives the manager a pool of a single source, so effects and
 * lines compete for it. Announced terms gather in said, in order. Sound state, language,
 * preferences and time scale are static, so the tests set or restore them.
 */
#include <gtest/gtest.h>

#include "common/AccessibilitySettings.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/Localization.h"
#include "platform/services/Preferences.h"
#include "services/AudioManager.h"
#include "services/CommentatorVoice.h"
#include "services/SoundEffects.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

class CommentatorVoiceTest : public test::HeadlessFixture {
protected:
    void SetUp() override {
        Preferences::DeleteAll();
        AudioManager::isOn = true;
        Localization::LoadLanguages();
        Scene::BuildScope scope;
        GameObject* go = GameObject::Create("Audio");
        audio = go->AddComponent<AudioManager>();
        // One sound at a time on one source: a line that took the source would visibly cut the
        // effect playing on it.
        audio->_amountSoundEffectsInSameTime = 1;
        audio->CreatePool(1);
        voice = go->AddComponent<CommentatorVoice>();
        voice->onSpeak.AddListener([this](std::string term) { said.push_back(term); });
    }
    void TearDown() override {
        // The language outlives the fixture, so it goes back to English even when an assertion
        // ends a test in another one.
        Localization::SetCurrentLanguage("en");
        HeadlessFixture::TearDown();
    }
    AudioManager* audio = nullptr;
    CommentatorVoice* voice = nullptr;
    std::vector<std::string> said;
};

TEST_F(CommentatorVoiceTest, EachLanguageHasItsOwnLineAndOneWithoutVoiceCutsNoEffectOff) {
    Step();
    for (const char* language : {"en", "fr"}) {
        Localization::SetCurrentLanguage(language);
        AudioSource* source = voice->Speak("Resultat/GOOD_jim");
        ASSERT_NE(source, nullptr) << language;
        EXPECT_NE(source->clip->file.find(std::string("voice/") + language + "/Resultat/GOOD_jim.wav"), std::string::npos);
    }
    // A language the voice does not speak: the effect playing goes on.
    Localization::LoadLanguage("xx", R"({"Resultat/GOOD_jim": "?"})", "test");
    Localization::SetCurrentLanguage("xx");
    // The effect now holds the only source. Had Speak claimed it before finding that there is no
    // voice file, the clip name checked below would have changed.
    AudioSource* effect = audio->PlayOnShoot("popup-mission/depart_popup", 1.f);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(voice->Speak("Resultat/GOOD_jim"), nullptr);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_EQ(effect->clip->name, "depart_popup");
    // Sound off: nothing is said, but every line is announced (for the captions).
    Localization::SetCurrentLanguage("en");
    audio->ActiveSound(false);
    EXPECT_EQ(voice->Speak("Resultat/BAD_jim"), nullptr);
    // Four announcements: English, French, the language without a voice, and the line asked for
    // with the sound off.
    EXPECT_EQ(said, (std::vector<std::string>{"Resultat/GOOD_jim", "Resultat/GOOD_jim", "Resultat/GOOD_jim", "Resultat/BAD_jim"}));
}

TEST_F(CommentatorVoiceTest, ALineAskedForLaterIsSaidOnTimeWhileTheGameIsPaused) {
    Step();
    // Game time stands still from here, so the delay has to run on unscaled time: silent after 0.9
    // s, said by 1.1 s.
    Time::timeScale = 0.f;
    voice->SpeakAfter("Resultat/NORMAL_jim", 1.f);
    RunFor(0.9f);
    EXPECT_TRUE(said.empty());
    RunFor(0.2f);
    EXPECT_EQ(said, std::vector<std::string>{"Resultat/NORMAL_jim"});
    EXPECT_TRUE(audio->_poolSource.front()->isPlaying());
    Time::timeScale = 1.f;
}

TEST_F(CommentatorVoiceTest, LinesAreSaidAtThePlayersVoiceLevel) {
    Preferences::SetInt(AccessibilitySettings::VoiceVolumeKey, 25);
    // Effects stay at full level, so a gain of 0.25 can only come from the voice setting of 25
    // percent.
    Preferences::SetInt(AccessibilitySettings::EffectsVolumeKey, 100);
    audio->ApplyVolumes();
    Step();
    AudioSource* line = voice->Speak("Resultat/GOOD_jim");
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->gain(), 0.25f);
    // A source outside the pool, owned by the caller, must follow the voice level too.
    AudioSource* own = GameObject::Create("Screen voice")->AddComponent<AudioSource>();
    ASSERT_NE(voice->SpeakOn("Resultat/GOOD_jim", *own), nullptr);
    EXPECT_FLOAT_EQ(own->gain(), 0.25f);
}

}  // namespace
}  // namespace veka
