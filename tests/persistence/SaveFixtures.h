#pragma once
#include <memory>
#include <string>
#include <vector>

#include "persistence/SaveData.h"

namespace veka::test {

/// A save with two humans and six bots in the solo slot, every discipline filled; the versus slot
/// holds the two humans and two bots at NINJA.
std::shared_ptr<SaveData> FullSave();

/// Bytes of a file, empty when missing.
std::vector<uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace veka::test
