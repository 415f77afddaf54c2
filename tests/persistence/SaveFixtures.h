#pragma once
#include <memory>
#include <string>
#include <vector>

#include "persistence/SaveData.h"

namespace veka::test {

/// A save with two humans and six bots in the solo slot, every discipline filled; the versus slot
/// holds the two humans and two bots at NINJA.
std::shared_ptr<SaveData> FullSave();

/// FullSave with values a later version of the game could write: solo difficulty 7, a versus roster key
/// PlayerType 5 holding player 9 of type 5 (the records of versus human 5), and MissionType 9 scores
/// {11, 12} for solo human 3.
std::shared_ptr<SaveData> SaveWithUnknownValues();
/// FullSave with `extra` more solo bots (ids from 100), each with records of its own.
std::shared_ptr<SaveData> SaveWithBots(uint32_t extra);

/// Names of the files in `folder` that start as the writer's temporaries of `baseName` do.
std::vector<std::string> Temporaries(const std::string& folder, const std::string& baseName);

/// Bytes of a file, empty when missing.
std::vector<uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace veka::test
