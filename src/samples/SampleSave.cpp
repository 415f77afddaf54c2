/*
 * Builds a save whose contents are fixed by arithmetic on small seeds, so repeated calls give
 * equal data while players differ from one another. MakePlayer fills one player, and
 * SampleFullSave places players in the solo and versus slots.
 */
#include "samples/SampleSave.h"

namespace veka {

namespace {
std::shared_ptr<Player> MakePlayer(uint32_t id, PlayerType type, int seed) {
    auto p = std::make_shared<Player>(id, type);
    // Number of missions per type, indexed by the type's value; the last type has none and gets
    // empty lists.
    static const int missions[7] = {3, 2, 4, 3, 2, 1, 0};
    for (int t = 0; t < 7; ++t) {
        const auto type = static_cast<MissionType>(t);
        std::vector<int32_t> scores;
        std::vector<bool> played, tutorial;
        for (int m = 0; m < missions[t]; ++m) {
            // For seed 1, t = 2 and m = 3 this is 37 + 22 + 15 - 20 = 54.
            scores.push_back((seed * 37 + t * 11 + m * 5) % 1000 - 20);
            played.push_back((seed + t + m) % 2 == 0);
            tutorial.push_back((seed + m) % 3 == 0);
        }
        p->SetCompetitionScore(type, scores);
        p->SetCompetitionPlayed(type, played);
        p->SetCompetitionTutorialView(type, tutorial);
    }
    p->Rank(seed % 8 + 1);
    p->AddLuckyCard(seed % 4);
    p->AskToUseLuckCard(seed % 2 == 1);
    p->InLastChanceState(seed % 3 == 1);
    p->UsedLastChance(seed % 5 == 2);
    p->SeeForceMessage(seed % 2 == 0);
    p->SeeWeakMessage(seed % 3 == 0);
    // Seed 11 adds five entries, 4, 5, 6, 7 and 0. At most five consecutive ids modulo 8 means no
    // repeats.
    for (int k = 0; k < seed % 6; ++k) p->AddSeeProvocation(static_cast<uint32_t>((seed + k + 1) % 8));
    return p;
}
}  // namespace

std::shared_ptr<SaveData> SampleFullSave() {
    auto save = std::make_shared<SaveData>();
    save->idUser = "player-42 é";
    // A constant rather than the current time, so the result does not change from run to run.
    save->lastSaveDate = {638400000000000000, nrbf::DateTime::Kind::Utc};
    auto& solo = *save->gameData->soloData;
    solo.difficultyMode = DifficultyMode::ELITE;
    auto humans = *solo.players->Find(PlayerType::HUMAN);
    auto bots = *solo.players->Find(PlayerType::BOT);
    // Ids are inserted out of order, 3 before 0; together with the bots they cover 0 to 7 once
    // each.
    for (uint32_t id : {3u, 0u}) humans->Insert(id, MakePlayer(id, PlayerType::HUMAN, static_cast<int>(id) + 1));
    for (uint32_t id : {1u, 2u, 4u, 5u, 6u, 7u}) bots->Insert(id, MakePlayer(id, PlayerType::BOT, static_cast<int>(id) + 10));
    auto& versus = *save->gameData->versusData;
    versus.difficultyMode = DifficultyMode::NINJA;
    auto vh = *versus.players->Find(PlayerType::HUMAN);
    auto vb = *versus.players->Find(PlayerType::BOT);
    vh->Insert(5, MakePlayer(5, PlayerType::HUMAN, 20));
    vh->Insert(6, MakePlayer(6, PlayerType::HUMAN, 21));
    vb->Insert(2, MakePlayer(2, PlayerType::BOT, 22));
    vb->Insert(7, MakePlayer(7, PlayerType::BOT, 23));
    return save;
}

}  // namespace veka
