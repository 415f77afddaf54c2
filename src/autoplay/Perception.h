#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/ScreenRect.h"

namespace veka {

class Button;
class Component;
class GameplayManager;
class Scene;

/// What a player sees of the game, and nothing more: the mission's targets that are shown on the screen
/// (active, in front of the main camera and inside the screen), the clock, gauges, and the buttons a touch
/// would reach. Lookups by name are kept until objects come or go, so that looking every frame allocates
/// nothing.
class Perception {
public:
    struct Target {
        /// Screen pixels, origin bottom-left.
        Vector2 screen{0, 0};
        /// Distance in front of the camera.
        float depth = 0.f;
        /// The name of the picture it shows (the shown child of its "Body": a guard's "Run" or "Sleep"), or null.
        const std::string* pose = nullptr;
    };

    Perception();

    /// The mission controller of the loaded scene, or null.
    GameplayManager* gameplay() const;
    /// The controller's listed targets on the screen now, nearest first.
    const std::vector<Target>& VisibleTargets();
    /// Seconds left on the mission clock (or elapsed on a counting-up clock); none without a clock.
    std::optional<float> Clock() const;
    /// Fill (0..1) of the shown image named `name`; none when no such image is shown.
    std::optional<float> Gauge(const std::string& name);
    /// The rectangle of the shown, interactable control (button, toggle) named `name` whose centre a touch would reach. A
    /// name may be a path ("PausePopup/Podium": the one under an object of that name).
    std::optional<ScreenRect> ButtonRect(const std::string& name);
    /// The first number written on the shown label named `name` (a counter reads "03 / 10" as 3).
    std::optional<int> Counter(const std::string& name);
    /// The text of the shown label named `name`, or null.
    const std::string* LabelText(const std::string& name);
    /// The screen rectangle of the shown element named `name`.
    std::optional<ScreenRect> ElementRect(const std::string& name);

private:
    struct Named {
        std::string name;
        std::vector<Ref<Component>> found;  // every component of the kind on objects of that name
        size_t objectsAtScan = 0;           // objects in the loaded scenes when it was searched
        bool scanned = false;
    };
    const std::vector<Ref<Component>>& Lookup(std::vector<Named>& cache, const std::string& name, bool buttons);
    void Rescan();
    bool Reaches(Vector2 point, const Component& element);

    std::vector<Target> targets_;
    std::vector<Named> buttons_, elements_;
    std::vector<RaycastResult> hits_;
    Ref<Scene> scene_;
};

}  // namespace veka
