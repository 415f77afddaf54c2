#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace veka {

/// Activation: the bound object is active during the clips. Animation: the bound object's animator plays
/// a state when a clip begins. Signal: markers call operations by name on the bound object.
enum class TimelineTrackType { Activation, Animation, Signal };

struct TimelineClip {
    double start = 0.0;
    double duration = 0.0;
    std::string state;  // animation clips
    int layer = 0;
    AnimationEventKey signal;  // signal markers (`start` is their time)
    double end() const { return start + duration; }
};

struct TimelineTrack {
    std::string name;
    TimelineTrackType type = TimelineTrackType::Activation;
    std::vector<TimelineClip> clips;  // sorted by start
};

/// A timeline: named tracks of clips, authored in code or in `data/timelines/<name>.json`.
class TimelineAsset {
public:
    std::string name;
    std::vector<TimelineTrack> tracks;
    /// Explicit length; 0 means up to the end of the last clip.
    double fixedDuration = 0.0;

    double duration() const;
    int FindTrack(const std::string& track) const;

    /// Throws `ContentError` naming `source` and the place inside it.
    static std::shared_ptr<TimelineAsset> Parse(const std::string& jsonText, const std::string& source);
    /// `data/timelines/<name>.json`; null (and one error line) when missing or damaged.
    static std::shared_ptr<const TimelineAsset> Load(const std::string& name);
};

}  // namespace veka
