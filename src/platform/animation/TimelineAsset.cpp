/*
 * Builds timelines from JSON and answers for their length and track names. Load reads the file and
 * passes the text to Parse, whose ContentError it logs and turns into null. Nothing is cached
 * here, so each successful Load returns a separate asset.
 */
#include "platform/animation/TimelineAsset.h"

#include <algorithm>

#include "platform/services/AtomicFile.h"
#include "platform/services/ContentFile.h"
#include "platform/services/Log.h"
#include "platform/services/StoragePaths.h"

namespace veka {

// A fixed duration wins even if clips run past it: 3 with a clip ending at 5 gives 3. Otherwise
// all clips are compared, because one that starts earlier may end later.
double TimelineAsset::duration() const {
    if (fixedDuration > 0.0) return fixedDuration;
    double d = 0.0;
    for (const auto& t : tracks)
        for (const auto& c : t.clips) d = std::max(d, c.end());
    return d;
}

// Track names are not checked for duplicates, so the first match wins.
int TimelineAsset::FindTrack(const std::string& track) const {
    for (size_t i = 0; i < tracks.size(); ++i)
        if (tracks[i].name == track) return int(i);
    return -1;
}

std::shared_ptr<TimelineAsset> TimelineAsset::Parse(const std::string& jsonText, const std::string& source) {
    const ContentFile file = ContentFile::Parse(jsonText, source);
    const ContentNode root = file.root();
    auto asset = std::make_shared<TimelineAsset>();
    asset->name = source;
    asset->fixedDuration = root.Float("duration", 0.f);
    if (asset->fixedDuration < 0.0) root["duration"].Fail("a non-negative duration");
    for (const ContentNode& t : root["tracks"].Items()) {
        TimelineTrack track;
        track.name = t["name"].String();
        // The names follow the enumerator order because the position is cast. The type comes
        // before the clips, as it decides which fields they read.
        track.type = TimelineTrackType(t["type"].Enum({"activation", "animation", "signal"}));
        for (const ContentNode& c : t["clips"].Items()) {
            TimelineClip clip;
            clip.start = c["start"].Float();
            if (clip.start < 0.0) c["start"].Fail("a non-negative start");
            clip.duration = c.Float("duration", 0.f);
            if (clip.duration < 0.0) c["duration"].Fail("a non-negative duration");
            if (track.type == TimelineTrackType::Animation) {
                clip.state = c["state"].String();
                clip.layer = c.Int("layer", 0);
            } else if (track.type == TimelineTrackType::Signal) {
                clip.signal.function = c["function"].String();
                clip.signal.floatParameter = c.Float("float", 0.f);
                clip.signal.intParameter = c.Int("int", 0);
                clip.signal.stringParameter = c.String("string", "");
            }
            track.clips.push_back(std::move(clip));
        }
        // PlayableDirector relies on this order: signals passed in one step fire by time, and
        // clips.back() is the clip that starts last. Equal starts keep their file order.
        std::stable_sort(track.clips.begin(), track.clips.end(),
                         [](const TimelineClip& a, const TimelineClip& b) { return a.start < b.start; });
        asset->tracks.push_back(std::move(track));
    }
    return asset;
}

std::shared_ptr<const TimelineAsset> TimelineAsset::Load(const std::string& name) {
    const std::string relative = "timelines/" + name + ".json";
    auto text = AtomicFile::Read(StoragePaths::DataPath(relative));
    if (!text) {
        Log::Error("timeline data/" + relative + " cannot be read");
        return nullptr;
    }
    try {
        auto asset = Parse(*text, "data/" + relative);
        asset->name = name;
        return asset;
    } catch (const ContentError& e) {
        Log::Error(std::string("timeline skipped: ") + e.what());
        return nullptr;
    }
}

}  // namespace veka
