/*
 * Checks AudioSource and AudioClip on sound files that the tests generate themselves. The fixture
 * writes a half-second beep and a broken file to a scratch folder, makes that folder the content
 * root and clears cached resources, so clips load from there. Most tests run without an installed
 * backend and compare isPlaying, time and volume with the time advanced by RunFor. The last two
 * install the SDL mixer on its dummy driver and are skipped if it cannot open.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/sdl/SdlAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/Resources.h"
#include "platform/services/StoragePaths.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

/// A mono 16-bit WAV file of `seconds` of a soft square wave.
void WriteWav(const std::filesystem::path& file, float seconds, int rate = 22050) {
    std::filesystem::create_directories(file.parent_path());
    // For 0.5 s at 22050 Hz this is 11025 samples, or 22050 bytes of sound data.
    const uint32_t n = uint32_t(seconds * float(rate));
    std::ofstream out(file, std::ios::binary);
    // Both helpers write the value's bytes as they lie in memory, while WAV fields are
    // little-endian, so the host must be little-endian too.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus two bytes per sample.
    u32(36 + n * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    // Format 1 is plain PCM; the 1 after it is the channel count.
    u16(1);
    u16(1);
    u32(uint32_t(rate));
    // Bytes per second: one channel of two bytes per sample. The next two fields, 2 bytes per
    // frame and 16 bits per sample, must agree with it.
    u32(uint32_t(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(n * 2);
    // The sign changes every 50 samples, so one period is 100 samples, about 220 Hz at the default
    // rate. A level of 2000 out of 32767 keeps it soft.
    for (uint32_t i = 0; i < n; ++i) u16(uint16_t(int16_t((i / 50) % 2 ? 2000 : -2000)));
}

class Audio : public test::HeadlessFixture {
protected:
    // The files must exist and the old cache must be gone before a clip is loaded, or a lookup
    // could answer from an earlier test's folder.
    void SetUp() override {
        root_ = ScratchPath("veka-audio-assets");
        WriteWav(root_ / "assets/sounds/SoundEffects/beep.wav", 0.5f);
        std::filesystem::create_directories(root_ / "assets/sounds/SoundEffects");
        std::ofstream(root_ / "assets/sounds/SoundEffects/broken.wav") << "RIFF????WAVEjunk";
        StoragePaths::SetContentRootOverride(root_.string());
        Resources::ClearAll();
        AudioBackend::Install(nullptr);
        source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    }
    // The backend, the cache and the content root are global, so they are put back here to keep
    // later tests from seeing this scratch folder.
    void TearDown() override {
        AudioBackend::Install(nullptr);
        Resources::ClearAll();
        StoragePaths::SetContentRootOverride("");
    }
    std::filesystem::path root_;
    AudioSource* source = nullptr;
};

TEST_F(Audio, ClipPlaysForItsLengthAndLoopsUntilStopped) {
    source->SetClip("SoundEffects/beep");
    ASSERT_TRUE(source->clip);
    EXPECT_EQ(source->clip->name, "beep");
    EXPECT_NEAR(source->clip->length, 0.5f, 1e-3);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    RunFor(0.4f);
    EXPECT_TRUE(source->isPlaying());
    RunFor(0.2f);
    EXPECT_FALSE(source->isPlaying());

    source->SetLoop(true);
    source->Play();
    RunFor(1.3f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.3f, 0.05f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Audio, AClipIsNamedByItsFileNameWithoutFolderOrExtension) {
    // Callers stop a loop by comparing the clip's name with the bare file name of the path they played.
    struct Case {
        const char* path;
        const char* name;
    } cases[] = {{"SoundEffects/beep", "beep"}, {"SoundEffects/beep.wav", "beep"}};
    for (const auto& c : cases) {
        auto clip = AudioClip::Load(c.path);
        ASSERT_TRUE(clip) << c.path;
        EXPECT_EQ(clip->name, c.name) << c.path;
    }
}

// Pitch 2 halves the length to 0.25 s, so the clip is over by 0.3 s. At pitch 1 the pause comes
// after 0.2 s, and the second spent paused does not count: 0.25 s more makes 0.45 s, still
// playing, and another 0.1 s passes the end.
TEST_F(Audio, PitchAndPauseChangeHowLongAClipPlays) {
    source->SetClip("SoundEffects/beep");
    source->SetPitch(2.f);
    source->Play();
    RunFor(0.3f);
    EXPECT_FALSE(source->isPlaying());
    source->SetPitch(1.f);
    source->Play();
    RunFor(0.2f);
    source->Pause();
    RunFor(1.f);
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    RunFor(0.25f);
    EXPECT_TRUE(source->isPlaying());
    RunFor(0.1f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Audio, MissingClipPlaysNothingAndIsLoggedOnce) {
    for (int i = 0; i < 3; ++i) {
        source->SetClip("SoundEffects/nowhere");
        EXPECT_FALSE(source->clip);
        source->Play();
        EXPECT_FALSE(source->isPlaying());
        // Hands over the empty result of a failed load, which PlayOneShot has to accept without
        // playing or logging anything more.
        source->PlayOneShot(AudioClip::Load("SoundEffects/nowhere"));
    }
    EXPECT_EQ(log->Count("Sound clip not found: SoundEffects/nowhere"), 1u);
}

TEST_F(Audio, FadesRunOnTheRealClockAndFadingOutStopsAndRestoresTheVolume) {
    source->SetClip("SoundEffects/beep");
    source->SetLoop(true);
    source->SetVolume(0.8f);
    // With game time stopped, only the real clock can move the fades below.
    Time::timeScale = 0.f;
    // Starts the source itself, without a call to Play, and climbs from 0 to the volume set
    // before: half-way through that is 0.5 * 0.8 = 0.4.
    source->FadeIn(1.f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0.f);
    RunFor(0.5f);
    EXPECT_NEAR(source->volume(), 0.4f, 0.03f);
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
    source->FadeOut(0.5f);
    RunFor(0.6f);
    EXPECT_FALSE(source->isPlaying());
    // The volume goes back to 0.8 after the stop, so a later Play is not silent.
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
    Time::timeScale = 1.f;
}

TEST_F(Audio, AFadeCutShortByAnotherKeepsTheSourcesVolume) {
    // Switching sound off and on again quickly, or twice on: the ambiance ends at its own volume.
    struct Case {
        const char* name;
        bool firstIn;
    } cases[] = {{"out then in", false}, {"in then in", true}};
    for (const auto& c : cases) {
        // Each case starts from a stopped source at 0.8, whatever the previous one left behind.
        source->Stop();
        source->SetClip("SoundEffects/beep");
        source->SetLoop(true);
        source->SetVolume(0.8f);
        if (c.firstIn) {
            source->FadeIn(1.f);
        } else {
            source->Play();
            source->FadeOut(1.f);
        }
        // Cuts the first fade at 0.4 s, when the volume is near 0.32 fading in or 0.48 fading out.
        // The next fade must still aim at 0.8 and not take that passing value as the source's own.
        RunFor(0.4f);
        source->FadeIn(1.f);
        RunFor(1.2f);
        EXPECT_TRUE(source->isPlaying()) << c.name;
        EXPECT_FLOAT_EQ(source->volume(), 0.8f) << c.name;
    }
    // Fading out during a fade-in restores the full volume once stopped.
    source->Stop();
    source->SetVolume(0.8f);
    source->FadeIn(1.f);
    RunFor(0.4f);
    source->FadeOut(0.2f);
    RunFor(0.3f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
}

TEST_F(Audio, DisablingTheObjectStopsItsSound) {
    source->SetClip("SoundEffects/beep");
    source->SetLoop(true);
    source->Play();
    // The clip loops and no frame runs before the check, so the sound can only have been stopped
    // by the deactivation itself.
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Audio, MixerBackendPlaysAClipOnTheDummyDevice) {
    // Must come before Create, since SDL picks its driver from this variable when audio is opened.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = SdlAudioBackend::Create();
    if (!mixer) GTEST_SKIP() << "SDL2_mixer cannot open even the dummy device";
    AudioBackend::Install(std::move(mixer));
    EXPECT_STREQ(AudioBackend::Current().name(), "sdl");
    source->SetClip("SoundEffects/beep");
    ASSERT_TRUE(source->clip);
    EXPECT_NEAR(source->clip->length, 0.5f, 0.01f);
    source->SetPitch(1.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // The file exists but holds no usable sound, so the message differs from the one for a clip
    // that was not found.
    source->SetClip("SoundEffects/broken");
    EXPECT_FALSE(source->clip);
    EXPECT_TRUE(log->Contains("Sound clip unreadable"));
}

// The clip object is loaded first and the mixer installed afterwards; the source must be able to
// play that same clip, with its length unchanged, without another SetClip.
TEST_F(Audio, AClipReadBeforeTheDeviceOpenedPlaysOnceItHas) {
    source->SetClip("SoundEffects/beep");  // a scene built before the window's sound device
    ASSERT_TRUE(source->clip);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = SdlAudioBackend::Create();
    if (!mixer) GTEST_SKIP() << "SDL2_mixer cannot open even the dummy device";
    AudioBackend::Install(std::move(mixer));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->clip->length, 0.5f, 0.01f);
    source->Stop();
}

}  // namespace
}  // namespace veka
