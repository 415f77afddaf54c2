/*
 * Moves playing directors along their timelines and applies the bound tracks. UpdateAll walks a
 * global list kept by OnEnable and OnDisable and calls Advance, which works out the time range
 * passed and leaves the tracks to EvaluateRange. Play and Evaluate use the same function with a
 * range of zero length. Signals can run other code midway, so the list tolerates removals during
 * the walk and EvaluateRange rechecks its director and targets.
 */
#include "platform/animation/PlayableDirector.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace veka {

namespace {
std::vector<PlayableDirector*> g_directors;
bool g_iterating = false;
bool g_holes = false;

// During a pass the entry is only set to null, since erasing it would shift the rest and make the
// loop skip one. UpdateAll removes the nulls afterwards.
void Unlist(PlayableDirector* d) {
    auto it = std::find(g_directors.begin(), g_directors.end(), d);
    if (it == g_directors.end()) return;
    if (g_iterating) {
        *it = nullptr;
        g_holes = true;
    } else {
        g_directors.erase(it);
    }
}
}  // namespace

PlayableDirector::PlayableDirector() = default;

PlayableDirector::~PlayableDirector() {
    if (registered_) Unlist(this);
}

void PlayableDirector::UpdateAll(float scaledDelta, float unscaledDelta) {
    g_iterating = true;
    // Taken once, so a director enabled during the pass first advances in the next one. The loop
    // uses indexes because push_back may move the storage.
    const size_t count = g_directors.size();
    for (size_t i = 0; i < count; ++i)
        if (PlayableDirector* d = g_directors[i])
            d->Advance(d->timeUpdateMode == DirectorUpdateMode::GameTime ? scaledDelta : unscaledDelta);
    g_iterating = false;
    if (g_holes) {
        std::erase(g_directors, nullptr);
        g_holes = false;
    }
}

void PlayableDirector::OnEnable() {
    if (!registered_) {
        g_directors.push_back(this);
        registered_ = true;
    }
}

void PlayableDirector::OnDisable() {
    if (registered_) Unlist(this);
    registered_ = false;
}

void PlayableDirector::Start() {
    if (playOnAwake && playableAsset) Play();
}

// Bindings set before the first Play survive the resize. The -1 entries make the clip at the
// current time count as newly entered.
void PlayableDirector::RebuildGraph() {
    const size_t n = size_t(trackCount());
    bindings_.resize(n);
    activeClip_.assign(n, -1);
    built_ = playableAsset != nullptr;
}

void PlayableDirector::SetGenericBinding(int track, GameObject* object) {
    if (track < 0 || track >= trackCount()) return;
    if (bindings_.size() < size_t(trackCount())) bindings_.resize(size_t(trackCount()));
    bindings_[size_t(track)] = Ref<GameObject>(object);
}

void PlayableDirector::SetGenericBinding(const std::string& track, GameObject* object) {
    SetGenericBinding(FindTrack(track), object);
}

GameObject* PlayableDirector::GetGenericBinding(int track) const {
    return track >= 0 && size_t(track) < bindings_.size() ? bindings_[size_t(track)].Get() : nullptr;
}

void PlayableDirector::Play() {
    if (!playableAsset) return;
    if (!built_) RebuildGraph();
    const bool was = state_ == PlayState::Playing;
    state_ = PlayState::Playing;
    // Inclusive, so a signal exactly at the start time fires. Advance then leaves its start point
    // out, so a marker at 0 does not fire twice.
    EvaluateRange(time_, time_, true);
    if (!was) played.Invoke();
}

void PlayableDirector::Pause() {
    if (state_ != PlayState::Playing) return;
    state_ = PlayState::Paused;
    paused.Invoke();
}

void PlayableDirector::Resume() {
    if (state_ == PlayState::Paused && built_) state_ = PlayState::Playing;
}

// The event comes last, after the reset, so a listener that calls Play starts from time 0. A
// second Stop raises nothing.
void PlayableDirector::Stop() {
    const bool wasBuilt = built_;
    state_ = PlayState::Paused;
    time_ = 0.0;
    built_ = false;
    std::fill(activeClip_.begin(), activeClip_.end(), -1);
    if (wasBuilt) stopped.Invoke();
}

// Only moves the time; the tracks follow at the next evaluation. Clearing activeClip_ makes it
// enter the animation clip again, even after a jump within the same clip.
void PlayableDirector::SetTime(double t) {
    time_ = std::clamp(t, 0.0, std::max(0.0, duration()));
    std::fill(activeClip_.begin(), activeClip_.end(), -1);
}

void PlayableDirector::Evaluate() {
    if (!built_) RebuildGraph();
    EvaluateRange(time_, time_, true);
}

void PlayableDirector::Advance(float deltaTime) {
    if (state_ != PlayState::Playing || !playableAsset) return;
    const double d = duration();
    const double from = time_;
    double to = time_ + double(deltaTime);
    if (to < d || d <= 0.0) {
        time_ = to;
        EvaluateRange(from, to, false);
        return;
    }
    switch (extrapolationMode) {
        case DirectorWrapMode::Loop:
            // With a duration of 2, a step from 1.9 to 2.5 evaluates 1.9 to 2, then 0 to 0.5. The
            // second range is inclusive so that a signal at 0 fires.
            EvaluateRange(from, d, false);
            time_ = std::fmod(to, d);
            std::fill(activeClip_.begin(), activeClip_.end(), -1);
            EvaluateRange(0.0, time_, true);
            break;
        case DirectorWrapMode::Hold:
            // The state stays Playing; later steps run from d to d with the start left out, so no
            // signal repeats.
            time_ = d;
            EvaluateRange(from, d, false);
            break;
        case DirectorWrapMode::None: {
            time_ = d;
            // A signal may destroy this director, so the reference is tested before Stop touches
            // its members.
            Ref<PlayableDirector> self(this);
            EvaluateRange(from, d, false);
            if (self) Stop();
            break;
        }
    }
}

void PlayableDirector::EvaluateRange(double from, double to, bool inclusive) {
    if (!playableAsset) return;
    Ref<PlayableDirector> self(this);
    const auto asset = playableAsset;  // held: a signal may replace the asset
    const double at = to;
    for (size_t i = 0; i < asset->tracks.size() && self; ++i) {
        const TimelineTrack& track = asset->tracks[i];
        GameObject* target = i < bindings_.size() ? bindings_[i].Get() : nullptr;
        if (!target) continue;
        switch (track.type) {
            case TimelineTrackType::Activation: {
                bool on = false;
                // The end is excluded: with clips 0 to 1 and 1 to 2, time 1 belongs to the second
                // alone.
                for (const auto& c : track.clips) on |= at >= c.start && at < c.end();
                // The last clip holds at the very end of the timeline.
                if (!track.clips.empty() && at >= duration() && track.clips.back().end() >= duration()) on = true;
                target->SetActive(on);
                break;
            }
            case TimelineTrackType::Animation: {
                int current = -1;
                for (size_t k = 0; k < track.clips.size(); ++k)
                    if (at >= track.clips[k].start && at < track.clips[k].end()) current = int(k);
                // Play is called only on a change, or the state would restart at each step. A gap
                // stores -1 and leaves the animator alone.
                if (i < activeClip_.size() && current != activeClip_[i]) {
                    activeClip_[i] = current;
                    if (current >= 0)
                        if (auto* animator = target->GetComponent<Animator>()) {
                            const TimelineClip& c = track.clips[size_t(current)];
                            animator->Play(c.state, c.layer, 0.f);
                        }
                }
                break;
            }
            case TimelineTrackType::Signal:
                for (const auto& c : track.clips) {
                    const bool passed = (inclusive ? c.start >= from : c.start > from) && c.start <= to;
                    if (!passed) continue;
                    AnimationEvents::Dispatch(*target, c.signal);
                    // The operation may have destroyed either object. self is tested first because
                    // bindings_ is a member.
                    if (!self || !bindings_[i]) break;
                }
                break;
        }
    }
}

}  // namespace veka
