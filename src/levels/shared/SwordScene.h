#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Mission.h"
#include "common/TournamentTypes.h"
#include "kit/Layout.h"
#include "kit/LayoutFile.h"
#include "levels/shared/MissionSetup.h"
#include "platform/services/ContentFile.h"

namespace veka {

class Blade;
class Camera;
class DoubleSword;
class GameplayManager;
class Scene;
class SlideSwipe3DGesture;
class TargetCutting;
class SpecialPower;
class Transform;

/// What every sword mission scene shares, built from its level file: an orthographic camera over a
/// background, the blades and their slide gesture, the clock, remarks, start tutorial, pause and end panel
/// and result sheet (layout `ui/sword.json`), the double-sword power and the super-slash cinematic.
struct SwordScene {
    static constexpr const char* kLayoutFile = "ui/sword.json";

    /// The mission, its mode, the level file and this mission's own section of it.
    MissionSetup setup;
    Camera* camera = nullptr;
    SlideSwipe3DGesture* slide = nullptr;
    std::vector<Blade*> blades;
    DoubleSword* doubleSword = nullptr;
    SpecialPower* chainSword = nullptr;
    Transform* interfaceRoot = nullptr;
    std::optional<Layout> hud;
};

/// Builds the shared part around `manager` (already on its object) for the mission `setup` names. Throws
/// `ContentError` on bad values.
SwordScene BuildSwordScene(Scene& scene, GameplayManager& manager, const MissionSetup& setup);
/// A target the sword cuts in two, from a level's item entry ("picture", "size", "halves", "catch", "splash",
/// "splashSize", "sound", "order") and the level's cut settings `cut` (impulses, the halves' gravity, its
/// "onHit" behaviours): its halves and splash are its own; a cut is a good hit for `manager`.
TargetCutting* BuildCutTarget(const std::string& name, const ContentNode& item, const ContentNode& cut,
                              Transform* parent, GameplayManager& manager);
/// Checks the sword layout sections without building.
void CheckSwordLayout();

}  // namespace veka
