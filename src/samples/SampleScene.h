#pragma once
#include "platform/core/SceneManager.h"

namespace veka {

class Scene;

/// A scene that shows every kind of drawing: sprites with masks, meshes, a trail following the mouse,
/// a line, interface text and filling gauges, blur-free vignette.
class SampleScene {
public:
    static void Build(Scene& scene);
    static void Register(SceneManager& scenes, int buildIndex);

    // Where the checkable pieces stand (world units; the default view spans ±5 vertically).
    static constexpr float kRedX = -4.f, kRedY = 2.f;
    static constexpr float kMaskX = 2.f, kMaskY = 2.f;
    static constexpr const char* kTitle = "Veka drawing sample";
};

}  // namespace veka
