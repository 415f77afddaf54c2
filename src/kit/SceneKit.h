#pragma once
#include <string>
#include <vector>

#include "common/TournamentTypes.h"
#include "kit/ElementEntry.h"
#include "platform/services/ContentFile.h"

namespace veka {

class Canvas;
class Component;
class GameObject;
class Transform;

/// Makes every kind of scene element from a layout entry, one call each: panels, labels, buttons,
/// toggles, images, gauges, scrolling lists, pages, stacks, world sprites and colliders.
class SceneKit {
public:
    /// One element made: its object and the component that stands for it (see `Layout`).
    struct Made {
        const ElementEntry* entry;
        GameObject* object;
        Component* main;
    };

    /// Makes `entry` and its children under `parent` (none: a root object); appends each to `made`.
    static GameObject* Make(const ElementEntry& entry, Transform* parent, std::vector<Made>& made);

    /// A root interface canvas with its scaler (fitted to the theme's reference resolution) and its
    /// touch receiver.
    static Canvas* MakeCanvas(const std::string& name);

    /// The entry of a per-mode array (three entries, one per `DifficultyMode`).
    static ContentNode PerMode(const ContentNode& array, DifficultyMode mode);
};

}  // namespace veka
