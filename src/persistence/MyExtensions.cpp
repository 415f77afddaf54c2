/*
 * Wraps EncodeSave so that a missing save gives no value instead of bytes.
 */
#include "persistence/MyExtensions.h"


namespace veka {

std::optional<std::vector<uint8_t>> MyExtensions::SerializeToByteArray(const SaveData* obj) {
    if (!obj) return std::nullopt;
    std::vector<uint8_t> bytes;
    EncodeSave(*obj, bytes);
    return bytes;
}

}  // namespace veka
