#pragma once
#include <memory>

#include "persistence/SaveData.h"

namespace veka {

/// A full save for tests, benchmarks and fuzz seeds: two humans and six bots in the solo slot with every
/// discipline filled, two humans and two bots in the versus slot at NINJA.
std::shared_ptr<SaveData> SampleFullSave();

}  // namespace veka
