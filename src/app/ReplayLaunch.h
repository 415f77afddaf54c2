#pragma once
#include <optional>
#include <string>

#include "autoplay/MissionPlan.h"
#include "platform/input/ReplayFormat.h"

namespace veka {

/// What a replay's header asks the program to launch, read with checked conversions.
struct ReplayLaunch {
    enum class Kind { Mission, Game, Scene };
    Kind kind = Kind::Scene;
    /// The mission played directly (`Kind::Mission`).
    std::optional<MissionPlan> plan;
    /// The first scene (`Kind::Scene`, `Kind::Game`); empty for the game's first scene.
    std::string scene;
    /// Whether the recording began from a data folder holding a save or preferences.
    bool startedFromSavedState = false;
    /// Whether the practice room showed the maintainers' scoring buttons.
    bool practiceControls = false;

    /// The launch, or none and `problem` naming the setting and its fault.
    static std::optional<ReplayLaunch> Read(const ReplayHeader& header, std::string& problem);
};

/// A private empty data folder (0700) a replay plays in, so that it never reads or writes the player's save;
/// removed with the object.
class FreshStateFolder {
public:
    FreshStateFolder();
    ~FreshStateFolder();
    FreshStateFolder(const FreshStateFolder&) = delete;
    FreshStateFolder& operator=(const FreshStateFolder&) = delete;

    /// Empty when no folder could be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace veka
