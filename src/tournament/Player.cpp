/*
 * Stores one player's scores, played flags, tutorial flags and lucky cards. Mission data sits in
 * vectors found by MissionType and indexed by mission id. A SetCompetition call has to create a
 * vector before single missions can be written, and reading a mission without a slot gives false
 * or 0. Totals and played counts are worked out from the vectors on each call, so there is no
 * cached sum to keep in step.
 */
#include "tournament/Player.h"

#include <algorithm>

#include "tournament/GameManager.h"

namespace veka {

namespace {

template <class T>
bool FlagAt(const OrderedMap<MissionType, std::vector<T>>& map, MissionType type, uint32_t id) {
    const auto* flags = map.Find(type);
    return flags && id < flags->size() && (*flags)[id];
}

// Never grows the vector: with 3 slots, id 2 is written and id 3 is ignored.
template <class T>
void WriteAt(OrderedMap<MissionType, std::vector<T>>& map, MissionType type, uint32_t id, T value) {
    auto* values = map.Find(type);
    if (values && id < values->size()) (*values)[id] = value;
}

}  // namespace

Player::Player(uint32_t id, PlayerType type) {
    _f.id = id;
    _f.type = type;
}

Player::Player(Fields fields) : _f(std::move(fields)) {
    // AddSeeProvocation uses the list without a null test, so a missing one is replaced here.
    if (!_f.seeProvocation) _f.seeProvocation = std::make_shared<IdList>();
}

// A pending agreement to spend a lucky card stays with the original record and is not copied.
Player::Player(const Player& other) : _f(other._f) { _f.askToUseLuckCard = false; }

Player& Player::operator=(const Player& other) {
    if (this != &other) {
        _f = other._f;
        _f.askToUseLuckCard = false;
    }
    return *this;
}

void Player::AddSeeProvocation(uint32_t id) {
    auto& list = *_f.seeProvocation;
    // Each id is kept once, in the order first seen.
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

void Player::AddLuckyCard(int32_t quantity) { _f.numberStartLuckyCard += quantity; }

void Player::UsedLuckyCard(int32_t quantity) {
    // With no cards left the request flag stays as it is, so GameManager clears it itself after
    // this call.
    if (_f.numberStartLuckyCard == 0) return;
    // Spending more than is held stops at zero: 2 cards less 3 gives 0.
    _f.numberStartLuckyCard = std::max(_f.numberStartLuckyCard - quantity, 0);
    _f.askToUseLuckCard = false;
}

void Player::SetCompetitionScore(MissionType type, std::vector<int32_t> scores) {
    _f.competition_scores.InsertOrAssign(type, std::move(scores));
}
void Player::SetCompetitionPlayed(MissionType type, std::vector<bool> flags) {
    _f.competition_isplayed.InsertOrAssign(type, std::move(flags));
}
void Player::SetCompetitionTutorialView(MissionType type, std::vector<bool> flags) {
    _f.competition_tutorialView.InsertOrAssign(type, std::move(flags));
}

int32_t Player::GetCompetitionScore(MissionType type) const {
    const auto* scores = _f.competition_scores.Find(type);
    int32_t sum = 0;
    if (scores)
        for (int32_t s : *scores) sum += s;
    return sum;
}

int32_t Player::GetMissionScore(MissionType type, uint32_t id) const {
    const auto* scores = _f.competition_scores.Find(type);
    return scores && id < scores->size() ? (*scores)[id] : 0;
}

void Player::SetMissionScore(MissionType type, uint32_t id, int32_t score) { WriteAt(_f.competition_scores, type, id, score); }
bool Player::isMissionPlayed(MissionType type, uint32_t id) const { return FlagAt(_f.competition_isplayed, type, id); }
void Player::SetMissionPlayed(MissionType type, uint32_t id, bool value) { WriteAt(_f.competition_isplayed, type, id, value); }
bool Player::isTutorialView(MissionType type, uint32_t id) const { return FlagAt(_f.competition_tutorialView, type, id); }
void Player::SetTutorialView(MissionType type, uint32_t id, bool value) { WriteAt(_f.competition_tutorialView, type, id, value); }

// One played mission is enough, so flags of true and false count as played but not as completed.
bool Player::isCompetitionPlayed(MissionType type) const {
    const auto* flags = _f.competition_isplayed.Find(type);
    return flags && std::find(flags->begin(), flags->end(), true) != flags->end();
}

// Looks for an unplayed mission, so an existing but empty vector counts as completed, while a type
// without a vector does not.
bool Player::isCompetitionCompleted(MissionType type) const {
    const auto* flags = _f.competition_isplayed.Find(type);
    return flags && std::find(flags->begin(), flags->end(), false) == flags->end();
}

bool Player::isTutorialViewOnCompetition(MissionType type) const {
    const auto* flags = _f.competition_tutorialView.Find(type);
    return flags && std::find(flags->begin(), flags->end(), true) != flags->end();
}

int32_t Player::TotalScore() const {
    // Scores read from a save can be anything: the sum saturates instead of overflowing.
    int64_t sum = 0;
    for (const auto& e : _f.competition_scores)
        for (int32_t s : e.value) sum += s;
    // Two scores of 2,000,000,000 add up to 4,000,000,000 in 64 bits and are returned as
    // 2,147,483,647.
    return int32_t(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

bool Player::hasPlayed() const { return GetNumberMissionPlayed() > 0; }

// Counts over all competitions: flags of true and false in one and true in another give 2.
int32_t Player::GetNumberMissionPlayed() const {
    int32_t n = 0;
    for (const auto& e : _f.competition_isplayed) n += static_cast<int32_t>(std::count(e.value.begin(), e.value.end(), true));
    return n;
}

int32_t Player::GetNumberMissionNotPlayed() const {
    int32_t n = 0;
    for (const auto& e : _f.competition_isplayed) n += static_cast<int32_t>(std::count(e.value.begin(), e.value.end(), false));
    return n;
}

// The name comes from the controller's character list, with the player id as position; without a
// controller or a matching entry it is empty.
std::string Player::GetName() const {
    const GameManager* game = GameManager::Instance();
    if (!game || _f.id >= game->_characters.size()) return {};
    return game->_characters[_f.id].Name();
}

}  // namespace veka
