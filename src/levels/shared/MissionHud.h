#pragma once
#include <optional>
#include <string>

#include "common/Mission.h"
#include "common/TournamentTypes.h"

namespace veka {

class ContentNode;
class CounterInterface;
class GameObject;
class GameplayManager;
class Scene;
class SpecialPower;
class Transform;

/// A power offered in a mission and the picture of its button.
struct MissionPower {
    SpecialPower* power = nullptr;
    std::string picture;
};

/// The in-mission interface every level shares, from `data/ui/mission.json`: the clock, a counter, the
/// pause button and panel, the hidden lucky card, the power button, remarks, the start tutorial and the
/// result sheet, all wired to `mission`.
struct MissionHud {
    Transform* root = nullptr;
    CounterInterface* counter = nullptr;
    /// The powers' buttons (inactive without a power).
    GameObject* powerButton = nullptr;
    GameObject* power2Button = nullptr;

    /// Builds the interface; each power (none: its button is hidden) is triggered by its button, the first
    /// also by Space, the second by L.
    static MissionHud Build(GameplayManager& mission, float seconds, float remarkSeconds, const std::string& tutorial,
                            const MissionPower& first, const MissionPower& second = MissionPower());
    /// Checks the layout file without building; throws `ContentError`.
    static void Check();
};

/// The scene's ambiance (`Ambiances/<LEVEL>`) and its sound pool.
void AddLevelAudio(Level level);

}  // namespace veka
