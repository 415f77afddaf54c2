#pragma once
#include <optional>
#include <span>
#include <string>

#include "common/Mission.h"
#include "common/TournamentTypes.h"
#include "kit/Layout.h"
#include "platform/core/Math.h"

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

/// Where a family's in-mission interface is laid out: a section of a layout file, with what it must hold
/// (its own elements and the play panel's) and the result sheet's section beside it.
struct HudLayout {
    std::string file;
    std::string section;
    std::span<const LayoutNeed> needs;
    /// The hidden lucky card: whether the section has one, and where the mission places it (else its layout's place).
    bool luckyCard = true;
    std::optional<Vector2> luckyCardAt;
};

/// The in-mission interface of every family, built once: the canvas and its interface manager, the faded
/// play group ("GameInterface"), the count-down clock ("Clock", ending the mission on "TIMEOUT"), remarks,
/// the start tutorial, the hidden lucky card, the pause button and panel and the result sheet, all wired to
/// `mission`. The family adds its own controls to `ui`.
struct MissionFrame {
    Transform* root = nullptr;
    std::optional<Layout> ui;

    static MissionFrame Build(GameplayManager& mission, const HudLayout& layout, float seconds, float remarkSeconds);
};

/// The shuriken levels' interface, from `data/ui/mission.json`: the frame, a counter and up to two powers.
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
