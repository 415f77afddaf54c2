/*
 * Builds the saves and file helpers shared by the persistence tests. The variants start from a new
 * FullSave and change it in place, taking an existing player as the model for the ones they add,
 * so added players carry realistic records. The file helpers work directly on the disk, without
 * SaveLoad or AtomicFile.
 */
#include "SaveFixtures.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "samples/SampleSave.h"

namespace veka::test {

std::shared_ptr<SaveData> FullSave() { return SampleFullSave(); }

namespace {
/// A player with the records of `model`, its own provocation list, and another id and type.
std::shared_ptr<Player> CopyOf(const Player& model, uint32_t id, PlayerType type) {
    Player::Fields f = model.GetFields();
    f.id = id;
    f.type = type;
    // Copying the fields copies just the pointer. Without a list of its own the new player would
    // share the model's, and the codec preserves such sharing.
    f.seeProvocation = std::make_shared<Player::IdList>(*f.seeProvocation);
    return std::make_shared<Player>(std::move(f));
}
}  // namespace

std::shared_ptr<SaveData> SaveWithUnknownValues() {
    auto save = FullSave();
    auto& solo = *save->gameData->soloData;
    solo.difficultyMode = static_cast<DifficultyMode>(7);
    (**(*solo.players->Find(PlayerType::HUMAN))->Find(3)).SetCompetitionScore(static_cast<MissionType>(9), {11, 12});
    auto& versus = *save->gameData->versusData->players;
    const Player& model = **(*versus.Find(PlayerType::HUMAN))->Find(5);
    auto later = std::make_shared<PlayerMap>();
    later->Insert(9, CopyOf(model, 9, static_cast<PlayerType>(5)));
    versus.Insert(static_cast<PlayerType>(5), later);
    return save;
}

std::shared_ptr<SaveData> SaveWithBots(uint32_t extra) {
    auto save = FullSave();
    auto& bots = **save->gameData->soloData->players->Find(PlayerType::BOT);
    // This copies the shared pointer, so the model stays valid even if Insert moves the entries of
    // the map.
    const auto model = *bots.Find(1);
    for (uint32_t i = 0; i < extra; ++i) bots.Insert(100 + i, CopyOf(*model, 100 + i, PlayerType::BOT));
    return save;
}

std::vector<std::string> Temporaries(const std::string& folder, const std::string& baseName) {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code a missing folder gives an empty listing instead of an exception.
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().filename().string().starts_with("." + baseName + ".")) out.push_back(e.path().filename().string());
    return out;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // function returns.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace veka::test
