#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "autoplay/PlayReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace veka {

class GameplayManager;

/// Watches the mission controller of whatever scene is loaded, through its events only: the hits it
/// counts, the launches, and its end. Each mission's report is handed over when the mission ends.
class MissionWatch : public EngineSystem {
public:
    static MissionWatch& Install(Engine& engine);

    /// Said in a report when no tournament controller tells.
    std::string defaultMode = "NINJA";
    std::optional<uint32_t> defaultCharacter;
    /// Called once per mission, when the frame it ended in is over (its last hits counted).
    std::function<void(const PlayReport&)> onMissionEnd;

    /// The mission being watched (or the last one): counts so far, and its result once it has ended.
    const PlayReport& report() const { return report_; }
    /// A mission controller has been seen since the last `Forget`.
    bool watching() const { return seen_; }
    bool missionEnded() const { return ended_; }
    /// Drops the last mission (the next controller starts a new report).
    void Forget();

    void BeginFrame() override { Follow(); }
    void Render() override { Follow(); }
    int Order() const override { return -300; }

private:
    void Follow();
    void Start(GameplayManager& gameplay);
    void End();
    void HandOver();

    Ref<GameplayManager> watched_;
    ScopedConnection hits_, throws_, end_;
    PlayReport report_;
    bool seen_ = false;
    bool ended_ = false;
    bool handOver_ = false;  // ended, its last hits still coming in this frame
    int64_t startFrame_ = 0;
    double startTime_ = 0.0;
    std::chrono::steady_clock::time_point startWall_;
};

}  // namespace veka
