#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "persistence/SaveData.h"
#include "persistence/nrbf/NrbfFormat.h"

namespace veka {

/// The save graph as JSON: member names as in the file, maps as ordered arrays of {key, value},
/// enumerators by name (a value the game does not know as its number), the date as ticks and kind,
/// missing objects as null. A roster, player map, player or list met more than once is written where it
/// is first met with "$id" (an array as {"$id": n, "$values": [...]}) and as {"$ref": n} afterwards.
nlohmann::ordered_json SaveToJson(const SaveData& save);

/// The graph a JSON text describes, shared objects shared again; every member is required and checked.
nrbf::Result<std::shared_ptr<SaveData>> SaveFromJson(const nlohmann::ordered_json& json);

}  // namespace veka
