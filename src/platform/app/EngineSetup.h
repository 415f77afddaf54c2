#pragma once

namespace veka {

class Engine;

/// Adds the systems every run has, windowed or headless: animation, the gesture service and the
/// interface event system. Physics adds itself when the first collider wakes.
void InstallStandardSystems(Engine& engine);

}  // namespace veka
