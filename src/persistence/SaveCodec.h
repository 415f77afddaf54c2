#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "persistence/SaveData.h"
#include "persistence/nrbf/NrbfReader.h"

namespace veka {

/// How a runtime names its own library and its equality comparers inside the save's type names.
struct SaveProfile {
    /// The class of the equality comparer written for enumeration keys.
    enum class EnumComparer : uint8_t { Object, Enum, Default };

    std::string mscorlib;
    EnumComparer enumComparer = EnumComparer::Object;
    /// Empty maps carry a zero-length `KeyValuePairs` array (as older Mono writes) instead of none.
    bool emptyMapsWithPairs = false;

    /// What the game writes: the 2.0 runtime's names.
    static const SaveProfile& Game();
    /// What Mono 6 writes, for comparing streams with it.
    static const SaveProfile& Mono();
};

/// Bounds of a save, held by the decoder and by the encoder alike.
struct SaveLimits {
    nrbf::StreamLimits stream;
    /// Array elements and map entries decoded, shared objects counted at every use.
    uint32_t maxElements = 1u << 22;
};

/// The save's stream, as the reference runtime writes these classes. Throws nrbf::StreamLimitExceeded,
/// with `out` left empty, for a save that DecodeSave would refuse for its size.
void EncodeSave(const SaveData& save, std::vector<uint8_t>& out, const SaveProfile& profile = SaveProfile::Game());

/// Decodes a stream whose root must be a save; only the save graph's types are accepted. An enumeration
/// value the game does not know (one a later version wrote) is kept as its number.
nrbf::Result<std::shared_ptr<SaveData>> DecodeSave(std::span<const uint8_t> bytes, const SaveLimits& limits = {});

/// The bucket count the runtime's map has after `count` successive additions to an empty map.
int32_t DictionaryHashSize(uint32_t count);

}  // namespace veka
