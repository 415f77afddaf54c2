/*
 * Runs the video player and the FFmpeg decoder over the shipped films without a display. The
 * fixture wires one player to an audio source and records its prepared, end and error
 * notifications. Tests then prepare or play a clip, step frames and compare what was recorded.
 * Preparing and failing are checked only after a frame step, because the outcome is not expected
 * inside the call that starts it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Texture.h"
#include "platform/services/Resources.h"
#include "platform/services/StoragePaths.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/ffmpeg/FfmpegVideoDecoder.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

class Video : public test::HeadlessFixture {
protected:
    void SetUp() override {
        FfmpegVideoDecoder::Install();
        // There is no audio backend here, yet the source must still report that it is playing.
        AudioBackend::Install(nullptr);
        auto* go = GameObject::Create("video");
        player = go->AddComponent<VideoPlayer>();
        sound = go->AddComponent<AudioSource>();
        player->SetTargetAudioSource(0, sound);
        player->prepareCompleted.AddListener([this](VideoPlayer*) { preparedAt = Time::unscaledTime; });
        player->loopPointReached.AddListener([this](VideoPlayer*) {
            ++ends;
            endedAt = Time::unscaledTime;
        });
        player->errorReceived.AddListener([this](std::string m) { errors.push_back(m); });
    }
    VideoPlayer* player = nullptr;
    AudioSource* sound = nullptr;
    // -1 means the notification has not come; a recorded time is expected to be zero or more.
    double preparedAt = -1, endedAt = -1;
    int ends = 0;
    std::vector<std::string> errors;
};

TEST_F(Video, IntroPlaysHeadlessToItsEndNotification) {
    player->clip = "videos/Intro";
    player->Prepare();
    EXPECT_FALSE(player->isPrepared());
    Step();
    // errors may be empty when the assertion fails, so front() is called only when there is an
    // entry.
    ASSERT_TRUE(player->isPrepared()) << (errors.empty() ? "" : errors.front());
    EXPECT_GE(preparedAt, 0);
    EXPECT_GE(player->length(), 5.0);
    EXPECT_LE(player->length(), 30.0);
    ASSERT_TRUE(player->texture());
    EXPECT_EQ(player->texture()->width(), 1280);
    EXPECT_EQ(player->texture()->height(), 720);
    // The film fades in from black to the dusk sky.
    auto brightness = [&] {
        Color c = player->texture()->GetPixel(640, 40);
        return c.r + c.g + c.b;
    };
    player->Play();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(sound->isPlaying());
    Step();
    // Taken after one step of playback, as the dark reference for the fade-in. The sum of the
    // three channels must then rise by more than 0.2 within 1.5 seconds.
    const float first = brightness();
    RunFor(1.5f);
    EXPECT_GT(brightness(), first + 0.2f);
    // Works back to the moment of Play: 1.5 seconds of RunFor and one step of 1/60 second have
    // passed since.
    double started = Time::unscaledTime - 1.5 - 1.0 / 60;
    // With the time already played this reaches about half a second past the end: a 10 second film
    // runs for about 10.5 seconds. That is enough to see the end and to catch a second
    // notification.
    RunFor(float(player->length()) - 1.0f);
    EXPECT_EQ(ends, 1);
    // Allows three frames, 0.05 seconds, between the film's length and the measured time.
    EXPECT_NEAR(endedAt - started, player->length(), 3.0 / 60);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(errors.empty());
}

TEST_F(Video, LoopingVideoRaisesTheEndOncePerPass) {
    player->clip = "videos/Endings/3";
    player->isLooping = true;
    player->Prepare();
    Step();
    ASSERT_TRUE(player->isPrepared());
    const float length = float(player->length());
    player->Play();
    // Two full passes and one second of the third, so exactly two ends are due as long as the film
    // lasts longer than a second.
    RunFor(2 * length + 1.f);
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(Video, EveryEndingAndTheCreditsAreShipped) {
    std::vector<std::string> clips{"videos/Intro", "videos/Credits"};
    for (int id = 0; id < 8; ++id) clips.push_back("videos/Endings/" + std::to_string(id));
    for (const auto& clip : clips) {
        FfmpegVideoDecoder d;
        std::string error;
        auto file = Resources::Resolve(clip, {".mp4"});
        // An assertion, not an expectation, because the path is dereferenced on the next line.
        ASSERT_TRUE(file) << clip;
        EXPECT_TRUE(d.Open(*file, error)) << error;
        EXPECT_GE(d.duration(), 5.0) << clip;
        EXPECT_LE(d.duration(), 30.0) << clip;
    }
}

TEST_F(Video, MissingOrBrokenFilesRaiseTheErrorNotification) {
    auto broken = ScratchPath("veka-broken.mp4");
    {
        std::ofstream out(broken, std::ios::binary);
        out << "\x00\x00\x00\x18" "ftypmp42 this is not a video";
        // Fixed filler, so each run sees the same bytes. Values wrap at 256: i = 7 gives 259,
        // stored as 3.
        for (int i = 0; i < 1000; ++i) out.put(char(i * 37));
    }
    // Whole headers and no picture: a cut download.
    auto cut = ScratchPath("veka-cut.mp4");
    {
        std::ifstream in(StoragePaths::AssetsPath("videos/Intro.mp4"), std::ios::binary);
        std::vector<char> head(3000);
        in.read(head.data(), std::streamsize(head.size()));
        // gcount limits the copy to the bytes really read. The temporary stream closes at the end
        // of this statement, so the data is written out before the player opens the file.
        std::ofstream(cut, std::ios::binary).write(head.data(), in.gcount());
    }
    struct Case {
        std::string clip, url;
    } cases[] = {{"videos/Nowhere", ""}, {"", broken.string()}, {"", cut.string()}};
    for (const auto& c : cases) {
        errors.clear();
        player->Stop();
        // Both fields are set in each case, so the source of the previous case cannot linger and
        // be played instead.
        player->clip = c.clip;
        player->url = c.url;
        player->Play();
        Step();
        ASSERT_EQ(errors.size(), 1u) << c.clip << c.url;
        EXPECT_FALSE(player->isPrepared());
        EXPECT_FALSE(player->isPlaying());
        // The error must be raised once per attempt, not again on each frame.
        Step();
        EXPECT_EQ(errors.size(), 1u);
    }
    // A film that never started must not report an end.
    EXPECT_EQ(ends, 0);
}

// Linux lists the files mapped into a process in /proc/self/maps. Where that file cannot be
// opened, the loop ends at once and the answer is false.
bool CodecLibraryMapped() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("libavcodec.so") != std::string::npos) return true;
    return false;
}

// In a fresh process (the thread-safe death-test style runs the test binary again): a game that plays no video
// maps none of FFmpeg's libraries; the first video opened brings them in.
TEST(VideoLibraries, LoadWithTheFirstVideoOpened) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code tells which step failed: 1 means the codec library was mapped before any
    // video, 2 that no decoder was made or the film did not open, 3 that it opened but the library
    // was not found in the maps.
    EXPECT_EXIT(
        {
            FfmpegVideoDecoder::Install();
            if (CodecLibraryMapped()) std::exit(1);
            auto decoder = VideoDecoder::Create();
            std::string error;
            if (!decoder || !decoder->Open(Resources::Resolve("videos/Intro", {".mp4", ".webm", ".mkv"}).value_or(""),
                                           error))
                std::exit(2);
            std::exit(CodecLibraryMapped() ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace veka
