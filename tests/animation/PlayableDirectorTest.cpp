/*
 * Plays a small timeline on the headless engine and checks that an activation track switches its
 * bound object, a signal track calls a function on its bound object, and the end raises the
 * stopped event. The asset knows its tracks only by name, so SetUp binds scene objects to them
 * before a test calls Play.
 */
#include <gtest/gtest.h>

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/core/GameObject.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

struct Music : Component {
    int plays = 0;
    void PlayMusic() { ++plays; }
};

class PlayableDirectorTest : public test::HeadlessFixture {
protected:
    void SetUp() override {
        AnimationSystem::Install(*engine);
        AnimationEvents::Register<Music>("PlayMusic", &Music::PlayMusic);
        asset = TimelineAsset::Parse(R"({"tracks": [
            {"name": "Stars", "type": "activation", "clips": [{"start": 0.5, "duration": 1}]},
            {"name": "Music", "type": "signal", "clips": [{"start": 0.25, "function": "PlayMusic"}]}]})",
                                     "podium.json");
        director = GameObject::Create("Director")->AddComponent<PlayableDirector>();
        director->playableAsset = asset;
        stars = GameObject::Create("Stars");
        music = GameObject::Create("Music")->AddComponent<Music>();
        director->SetGenericBinding("Stars", stars);
        director->SetGenericBinding("Music", music->gameObject());
        director->stopped.AddListener([this] { ++stops; });
    }
    std::shared_ptr<TimelineAsset> asset;
    PlayableDirector* director = nullptr;
    GameObject* stars = nullptr;
    Music* music = nullptr;
    int stops = 0;
};

TEST_F(PlayableDirectorTest, TracksFollowTimeAndTheEndStops) {
    // The duration comes from the clip that ends last: Stars starts at 0.5 and lasts 1.
    EXPECT_DOUBLE_EQ(director->duration(), 1.5);
    director->Play();
    EXPECT_EQ(director->state(), PlayState::Playing);
    // Checked before any frame has run: at time 0 the clip that starts at 0.5 is not on yet.
    EXPECT_FALSE(stars->activeSelf());
    RunFor(0.3f);
    EXPECT_EQ(music->plays, 1);
    RunFor(0.4f);
    EXPECT_TRUE(stars->activeSelf());
    EXPECT_NEAR(director->time(), 0.7, 0.02);
    // The total is now 1.7 s, past the end at 1.5. The director then reports Paused, and the
    // signal is not sent again.
    RunFor(1.0f);
    EXPECT_EQ(director->state(), PlayState::Paused);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(music->plays, 1);
}

TEST_F(PlayableDirectorTest, AClearedBindingSilencesItsTrack) {
    // Bindings are set by track name but cleared by index, and an unknown name gives -1.
    const int track = director->FindTrack("Music");
    ASSERT_GE(track, 0);
    EXPECT_EQ(director->FindTrack("Nothing"), -1);
    director->ClearGenericBinding(track);
    director->Play();
    RunFor(2.f);
    EXPECT_EQ(music->plays, 0);
    // A track without a binding does not hold up the timeline, which still reaches its end once.
    EXPECT_EQ(stops, 1);
}

}  // namespace
}  // namespace veka
