#pragma once
#include <string>

namespace veka {

class SceneManager;

/// A small scene of spinning objects, routines and events, shown until the game's scenes take over.
void RegisterEngineSample(SceneManager& scenes, int buildIndex);
/// One line on what the sample did (headless runs print it).
std::string EngineSampleSummary();

}  // namespace veka
