#pragma once

namespace veka {

/// How far a computed path reaches: to the destination, to the nearest reachable point, or nowhere.
enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

}  // namespace veka
