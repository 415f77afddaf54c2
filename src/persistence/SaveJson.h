#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "persistence/SaveData.h"
#include "persistence/nrbf/NrbfFormat.h"

namespace veka {

/// The save graph as JSON: member names as in the file, maps as ordered arrays of {key, value},
/// enumerators by name, the date as ticks and kind, missing objects as null.
nlohmann::ordered_json SaveToJson(const SaveData& save);

/// The graph a JSON text describes; every member is required and checked.
nrbf::Result<std::shared_ptr<SaveData>> SaveFromJson(const nlohmann::ordered_json& json);

}  // namespace veka
