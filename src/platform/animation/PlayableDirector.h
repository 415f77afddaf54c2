#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/TimelineAsset.h"
#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace veka {

enum class PlayState { Paused, Playing };
enum class DirectorWrapMode { None, Hold, Loop };
enum class DirectorUpdateMode { GameTime, UnscaledGameTime };

/// Plays a `TimelineAsset` with its tracks bound to objects of the scene.
class PlayableDirector : public Component {
public:
    PlayableDirector();
    ~PlayableDirector() override;

    std::shared_ptr<const TimelineAsset> playableAsset;
    bool playOnAwake = false;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
    DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;

    Event<> played;
    Event<> paused;
    /// Raised when playback stops, by `Stop()` or at the end of a timeline that does not hold or loop.
    Event<> stopped;

    void Play();
    void Pause();
    void Resume();
    /// Stops and goes back to time 0; the built graph is released.
    void Stop();
    /// Applies the tracks at the current time.
    void Evaluate();

    double time() const { return time_; }
    void SetTime(double t);
    double duration() const { return playableAsset ? playableAsset->duration() : 0.0; }
    PlayState state() const { return state_; }
    /// Between `RebuildGraph` (or `Play`) and `Stop`.
    bool isBuilt() const { return built_; }
    void RebuildGraph();

    int trackCount() const { return playableAsset ? int(playableAsset->tracks.size()) : 0; }
    int FindTrack(const std::string& name) const { return playableAsset ? playableAsset->FindTrack(name) : -1; }
    void SetGenericBinding(int track, GameObject* object);
    void SetGenericBinding(const std::string& track, GameObject* object);
    GameObject* GetGenericBinding(int track) const;
    void ClearGenericBinding(int track) { SetGenericBinding(track, nullptr); }

    void Advance(float deltaTime);
    static void UpdateAll(float scaledDelta, float unscaledDelta);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void EvaluateRange(double from, double to, bool inclusive);
    std::vector<Ref<GameObject>> bindings_;
    std::vector<int> activeClip_;  // per track, the animation clip entered last, or -1
    double time_ = 0.0;
    PlayState state_ = PlayState::Paused;
    bool built_ = false;
    bool registered_ = false;
};

}  // namespace veka
