#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace veka::layers {

/// The game's folders, lowest first, as the top-level CMakeLists lists them (platform first, app last).
std::vector<std::string> FolderOrder(const std::filesystem::path& root);

/// Every include or link under `root/src` that reaches a folder later in the order (or another level's
/// folder), and every include of the tournament controller from the mission layer up to the menus other than
/// the mission context's own, as "file:line: what".
std::vector<std::string> Violations(const std::filesystem::path& root);

}  // namespace veka::layers
