/*
 * Tests the sound manager: its stored on/off switch, the fades of the ambiance track, and the pool
 * of sources shared by sound effects. `MakeManager` builds a manager with a chosen pool size and
 * limit, and the tests then inspect sources, volumes and the queue directly. The switch and its
 * loaded flag are static and outlive a manager, so `SetUp` and the simulated relaunches reset them
 * by hand. The last tests cover the effect lists that play through the manager.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/Preferences.h"
#include "services/AudioManager.h"
#include "services/SoundEffects.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

// Effect paths are given without the `SoundEffects/` folder. A loaded clip's name is only the last
// part of its path.
constexpr const char* kShort = "popup-mission/depart_popup";
constexpr const char* kOther = "popup-mission/arrivee_popup_avec_voile";

class AudioManagerTest : public test::HeadlessFixture {
protected:
    void SetUp() override {
        // Clears the stored switch too, so no test starts with the choice of an earlier one.
        Preferences::DeleteAll();
        AudioManager::isOn = true;
        AudioManager::_prefLoaded = false;
    }

    /// A manager with `poolSize` sources and an ambiance source; built in one scope so that fields are
    /// set before it wakes.
    AudioManager* MakeManager(int poolSize, int amount, bool playOnAwake = false) {
        Scene::BuildScope scope;
        GameObject* go = GameObject::Create("Audio");
        auto* audio = go->AddComponent<AudioManager>();
        ambiance = go->AddComponent<AudioSource>();
        ambiance->clip = AudioClip::Load("SoundEffects/" + std::string(kOther));
        ambiance->SetLoop(true);
        ambiance->SetVolume(0.8f);
        audio->_ambianceSource = Ref<AudioSource>(ambiance);
        audio->_playOnAwake = playOnAwake;
        // The limit on effects sounding together is separate from the pool size, so a pool may
        // hold idle sources that the limit keeps unused.
        audio->_amountSoundEffectsInSameTime = amount;
        audio->CreatePool(poolSize);
        return audio;
    }

    AudioSource* ambiance = nullptr;
};

TEST_F(AudioManagerTest, TheStoredSwitchIsReadOnceAtStart) {
    struct Case {
        int stored;  // -1: absent
        bool on;
        bool loaded;
    };
    // With nothing stored the sound stays on and the loaded flag stays false. Of the stored values
    // only 1 means on; 2 switches the sound off just as 0 does.
    for (const Case c : {Case{-1, true, false}, Case{1, true, true}, Case{0, false, true}, Case{2, false, true}}) {
        SCOPED_TRACE(c.stored);
        Preferences::DeleteAll();
        if (c.stored >= 0) Preferences::SetInt("SoundGame", c.stored);
        AudioManager::isOn = true;
        AudioManager::_prefLoaded = false;
        AudioManager* audio = MakeManager(1, 1);
        EXPECT_EQ(AudioManager::Instance(), audio);
        EXPECT_EQ(AudioManager::IsOn(), c.on);
        EXPECT_EQ(AudioManager::_prefLoaded, c.loaded);
        // The old manager must be gone before the next pass, or the new one would remove itself as
        // a second manager.
        Destroy(audio->gameObject());
        Step();
    }
}

TEST_F(AudioManagerTest, ALaterManagerRemovesItselfWhileTheFirstLives) {
    AudioManager* first = MakeManager(1, 1);
    GameObject* go = GameObject::Create("Second");
    auto* second = go->AddComponent<AudioManager>();
    EXPECT_EQ(AudioManager::Instance(), first);
    // Only the component is destroyed; the object that carries it stays.
    EXPECT_TRUE(second->isDestroyed());
    EXPECT_FALSE(go->isDestroyed());
}

TEST_F(AudioManagerTest, SwitchingOffStoresItFadesTheAmbianceOutAndTheNextLaunchIsSilent) {
    AudioManager* audio = MakeManager(2, 2, true);
    Step();
    // Slightly longer than the one-second fade in, so the ambiance has reached its own volume of
    // 0.8.
    RunFor(1.1f);
    ASSERT_TRUE(ambiance->isPlaying());
    EXPECT_FLOAT_EQ(ambiance->volume(), 0.8f);

    audio->ActiveSound(false);
    EXPECT_EQ(Preferences::GetInt("SoundGame", -1), 0);
    RunFor(0.5f);
    EXPECT_TRUE(ambiance->isPlaying());
    // Halfway through a one-second fade out: 0.8 * 0.5 = 0.4. The tolerance of 0.03 equals about
    // 0.04 s of fading, which leaves room for frame steps.
    EXPECT_NEAR(ambiance->volume(), 0.4f, 0.03f);
    RunFor(0.55f);
    EXPECT_FALSE(ambiance->isPlaying());
    EXPECT_FLOAT_EQ(ambiance->volume(), 0.8f);  // restored for the next fade in
    EXPECT_EQ(audio->PlayOnShoot(kShort, 1.f), nullptr);

    // Next run: the store is read again.
    Preferences::Reload();
    Destroy(audio->gameObject());
    Step();
    // Set to on again, so the silence below can only come from the stored value.
    AudioManager::isOn = true;
    AudioManager::_prefLoaded = false;
    MakeManager(2, 2, true);
    RunFor(0.5f);
    EXPECT_FALSE(AudioManager::IsOn());
    EXPECT_FALSE(ambiance->isPlaying());
}

TEST_F(AudioManagerTest, AmbianceFadesRunOnRealTimeWhileTheGameIsPaused) {
    AudioManager* audio = MakeManager(1, 1);
    Time::timeScale = 0.f;
    audio->PlayAmbiance(2.f);
    EXPECT_TRUE(ambiance->isPlaying());
    EXPECT_FLOAT_EQ(ambiance->volume(), 0.f);
    // Half of the two-second fade gives 0.8 * 0.5 = 0.4, although game time stands still.
    RunFor(1.f);
    EXPECT_NEAR(ambiance->volume(), 0.4f, 0.03f);
    RunFor(1.05f);
    EXPECT_FLOAT_EQ(ambiance->volume(), 0.8f);
    EXPECT_FALSE(audio->isFading());
    audio->PlayAmbiance(1.f);  // already playing: nothing
    EXPECT_FLOAT_EQ(ambiance->volume(), 0.8f);
}

TEST_F(AudioManagerTest, SwitchingBackOnDuringAFadeOutBringsTheTrackBackToItsVolume) {
    AudioManager* audio = MakeManager(1, 1, true);
    RunFor(1.2f);
    audio->ActiveSound(false);
    // The track is at about 0.4 when the sound comes back. It must still climb to 0.8, so the
    // volume to return to is the one from before the fade, not the current one.
    RunFor(0.5f);
    audio->ActiveSound(true);
    RunFor(1.1f);
    EXPECT_TRUE(ambiance->isPlaying());
    EXPECT_FLOAT_EQ(ambiance->volume(), 0.8f);
}

TEST_F(AudioManagerTest, AThirdEffectTakesOverTheSourceOfTheFirstWhenTwoMaySoundAtOnce) {
    AudioManager* audio = MakeManager(3, 2);
    AudioSource* a = audio->PlayOnShoot(kShort, 1.f);
    AudioSource* b = audio->PlayOnShoot(kShort, 0.5f);
    // Three sources exist but only two effects may sound. The third effect therefore does not use
    // the idle third source; it takes the one that started first.
    AudioSource* c = audio->PlayOnShoot(kOther, 0.3f);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(c, a);
    EXPECT_EQ(audio->_poolSource[2].Get()->isPlaying(), false);
    EXPECT_FLOAT_EQ(c->volume(), 0.3f);
    EXPECT_FALSE(c->loop());
    ASSERT_EQ(audio->queueSource().size(), 2u);
    // The reused source moves to the back, so the queue goes from a, b to b, a, and the next
    // effect takes b.
    EXPECT_EQ(audio->queueSource()[0].Get(), b);  // b is now the oldest
    EXPECT_EQ(audio->PlayOnShoot(kShort, 1.f), b);
}

TEST_F(AudioManagerTest, AReservedLoopKeepsPlayingWhileManyEffectsPlay) {
    AudioManager* audio = MakeManager(3, 2);
    AudioSource* loop = audio->Play(kOther, 1.f, true);
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->loop());
    audio->LockAudioSource(loop);
    audio->LockAudioSource(loop);
    // Ten effects with a limit of two force sources to be reused over and over, and none of them
    // may take the locked loop.
    for (int i = 0; i < 10; ++i) EXPECT_NE(audio->PlayOnShoot(kShort, 1.f), loop);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_EQ(loop->clip->name, "arrivee_popup_avec_voile");

    audio->UnlockAudioSource(loop);
    audio->UnlockAudioSource(loop);
    // Repeating the lock and the unlock does no harm, and the source ends up free.
    EXPECT_FALSE(audio->isLocked(loop));
}

TEST_F(AudioManagerTest, EveryReservedSourceMeansNoSource) {
    AudioManager* audio = MakeManager(2, 2);
    audio->LockAudioSource(audio->_poolSource[0].Get());
    audio->LockAudioSource(audio->_poolSource[1].Get());
    // Callers must be ready for null: a reserved source is not taken even when nothing else is
    // left.
    EXPECT_EQ(audio->PlayOnShoot(kShort, 1.f), nullptr);
}

TEST_F(AudioManagerTest, PauseAndStopActOnlyWhenThePathNamesTheSourcesClip) {
    AudioManager* audio = MakeManager(2, 2);
    AudioSource* loop = audio->Play(kOther, 1.f, true);
    // The path names another clip than the one loaded in the source, so the call changes nothing.
    // This protects a source that has since been given to another sound.
    audio->Stop("rails/" + std::string("depart_popup"), loop);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_TRUE(loop->loop());
    audio->Pause(kOther, loop);
    EXPECT_FALSE(loop->isPlaying());
    loop->Play();
    // A file extension in the path does not prevent the match. Unlike `Pause`, a matching `Stop`
    // also clears the loop flag.
    audio->Stop(std::string(kOther) + ".wav", loop);
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_FALSE(loop->loop());
    audio->Stop(kOther, nullptr);
}

TEST_F(AudioManagerTest, AMissingClipPlaysNothing) {
    AudioManager* audio = MakeManager(1, 1);
    AudioSource* s = audio->PlayOnShoot("nowhere/none", 1.f);
    // A source is still chosen and returned, so a non-null result does not mean that something is
    // playing.
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->clip, nullptr);
}

TEST_F(AudioManagerTest, SoundEffectsListsPlayRememberAndStop) {
    AudioManager* audio = MakeManager(3, 3);
    GameObject* go = GameObject::Create("Effects");
    auto* fx = go->AddComponent<SoundEffects>();
    fx->audioPath = {kShort, kOther};
    fx->volume = 0.6f;

    // The list has two entries, so 5 and -1 are both out of range and leave no remembered source.
    fx->Play(5);
    fx->Play(-1);
    EXPECT_TRUE(fx->current_sources.empty());
    fx->Play(0);
    AudioSource* first = fx->current_sources.at(0).Get();
    fx->Play(0);
    // Playing the same entry again keeps the source remembered from the first time, whereas
    // `PlayLoop` below replaces it.
    EXPECT_EQ(fx->current_sources.at(0).Get(), first);
    EXPECT_FLOAT_EQ(first->volume(), 0.6f);

    fx->PlayLoop(1);
    AudioSource* earlier = fx->current_sources.at(1).Get();
    fx->PlayLoop(1);
    AudioSource* loop = fx->current_sources.at(1).Get();
    EXPECT_NE(loop, earlier);  // a loop started again is remembered in place of the first
    EXPECT_TRUE(loop->loop());
    audio->ActiveSound(false);
    fx->Stop(1);  // a loop stops even with sound off
    EXPECT_FALSE(loop->isPlaying());
    // Stopping also forgets the source, so the entry can be remembered afresh.
    EXPECT_EQ(fx->current_sources.count(1), 0u);
    fx->Play(1);
    // With the sound off nothing plays, and nothing is remembered either.
    EXPECT_EQ(fx->current_sources.count(1), 0u);
}

TEST_F(AudioManagerTest, PlayEffectDoesNothingWithoutAManagerOrWithSoundOff) {
    SoundEffects::PlayEffect(kShort, 1.f);  // no manager
    AudioManager* audio = MakeManager(1, 1);
    // Written straight to the flag, which bypasses the fade and the stored preference of
    // `ActiveSound`.
    AudioManager::isOn = false;
    SoundEffects::PlayEffect(kShort, 1.f);
    EXPECT_FALSE(audio->_poolSource[0]->isPlaying());
    AudioManager::isOn = true;
    SoundEffects::PlayEffect(kShort, 0.7f);
    EXPECT_TRUE(audio->_poolSource[0]->isPlaying());
    EXPECT_FLOAT_EQ(audio->_poolSource[0]->volume(), 0.7f);
}

}  // namespace
}  // namespace veka
