/*
 * Carries one game from its start through turns and missions to the results, and asks the level
 * loader for each scene change. A start method sets gameType, resets the run state and loads a
 * level; AddPlayer then fills the roster, and the Select methods set the current competition,
 * mission and player. RunMission checks for a replay before it loads the mission.
 * SetCurrentPlayerMissionScore writes the result to the live player record, lets the bots play the
 * same mission, ranks the roster and hands it to the save slots. Roster lookups go through Map,
 * which supplies an empty map when one is missing.
 */
#include "tournament/GameManager.h"

#include <algorithm>

#include "platform/services/Random.h"
#include "tournament/LuckyCardPopups.h"
#include "common/PreferenceKeys.h"
#include "tournament/SaveSlots.h"
#include "tournament/TournamentContent.h"

namespace veka {

namespace {

// The negative test comes first and max itself is not checked, so callers must keep max at zero or
// above.
int32_t Clamp(int32_t v, int32_t max) { return v < 0 ? 0 : (v > max ? max : v); }

}  // namespace

void GameManager::ApplyContent(const TournamentContent& content) {
    _characters = content.characters;
    _competitions = content.competitions;
    const TournamentSettings& s = content.settings;
    difficultyType = s.difficultyType;
    // The maximum is settled first because the next line clamps the count against it: with a
    // maximum of 20, a configured count of 25 becomes 20.
    _maxLuckCard = std::max(s.maxLuckCard, 0);
    _nbLuckyCard = Clamp(s.nbLuckyCard, _maxLuckCard);
    RangeScoreBot = s.RangeScoreBot;
    RangeScoreBotForce = s.RangeScoreBotForce;
    RangeScoreBotWeak = s.RangeScoreBotWeak;
    ressourcesPath = s.ressourcesPath;
    missionType_sprites = s.missionType_sprites;
    force_weak_sprites = s.force_weak_sprites;
}

void GameManager::Awake() {
    // When the claim fails nothing below runs, so this object is not kept across scenes and its
    // roster stays as constructed.
    if (!ClaimInstance()) return;
    DontDestroyOnLoad(gameObject());
    _players = MakeEmptyPlayerDictionary();
    _maxPlayer = gameType == GameType::VERSUS ? 2 : 1;
}

void GameManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SaveIfReady();
}

void GameManager::OnApplicationQuit() { SaveIfReady(); }

// Saves only once the sign-in attempt has ended and the slots are loaded, so quitting or losing
// focus during start-up writes nothing.
void GameManager::SaveIfReady() {
    SaveSlots* save = SaveSlots::current;
    if (save && save->SignInAttemptEnded() && save->isLoaded()) save->Save();
}

// Passes the shared roster pointer, not a copy, along with the difficulty and mode. RunLoadGame
// later fetches the slot by that mode.
void GameManager::HandRosterToSave() {
    if (SaveSlots::current) SaveSlots::current->SaveGame(_players, difficultyType, gameType, true);
}

// Without a loader the request is dropped, but whatever state the caller changed beforehand stays
// changed.
void GameManager::Load(Level level, LoadType type, bool force) {
    if (LevelLoader* loader = LevelLoader::current) loader->RunLevel(level, type, force);
}

// Returns the live, writable map even though the method is const; AddPlayer and RemovePlayer
// change the roster through it. The fallback is cleared on each use, so a player inserted into it
// by one caller does not show up for the next.
PlayerMap& GameManager::Map(PlayerType type) const {
    if (_players)
        if (auto* map = _players->Find(type); map && *map) return **map;
    noPlayers_.Clear();
    return noPlayers_;
}

// Lucky-card setting.

void GameManager::NbLuckyCard(int32_t value) {
    // Clamping comes before both writes, so the field and the stored preference hold the same
    // value.
    _nbLuckyCard = Clamp(value, _maxLuckCard);
    PreferenceKeys::SetInt(PreferenceKeys::LuckyCardGame, _nbLuckyCard);
}

// Sends the current count back through the setter, so lowering the maximum also lowers the count
// and rewrites the preference: a count of 20 under a new maximum of 5 becomes 5. A negative
// maximum counts as 0.
void GameManager::MaxLuckCard(int32_t value) {
    _maxLuckCard = std::max(value, 0);
    NbLuckyCard(_nbLuckyCard);
}

// Stepping wraps around at both ends: with a maximum of 20, going up from 20 gives 0 and going
// down from 0 gives 20.
void GameManager::IncrementLuckyCard() { NbLuckyCard(_nbLuckyCard < _maxLuckCard ? _nbLuckyCard + 1 : 0); }
void GameManager::DecrementLucyCard() { NbLuckyCard(_nbLuckyCard > 0 ? _nbLuckyCard - 1 : _maxLuckCard); }
void GameManager::SetLuckyCard(int32_t value) { NbLuckyCard(Clamp(value, _maxLuckCard)); }

// Starting a game.

void GameManager::RunSingleNewGame() {
    // The mode has to be set before ResetStartGame, which derives the human player limit from it.
    gameType = GameType::TOURNAMENT;
    ResetStartGame();
    HandRosterToSave();
    Load(Level::CHARACTER, LoadType::ASYNC);
}

void GameManager::RunVersusNewGame() {
    gameType = GameType::VERSUS;
    ResetStartGame();
    HandRosterToSave();
    Load(Level::CHARACTER, LoadType::ASYNC);
}

// Unlike the tournament and versus starts, this one does not hand the emptied roster to the save
// slots.
void GameManager::RunTrainingGame() {
    gameType = GameType::TRAINING;
    ResetStartGame();
    Load(Level::CHARACTER, LoadType::ASYNC);
}

void GameManager::RunSingleLoadGame() { RunLoadGame(GameType::TOURNAMENT); }

void GameManager::RunVersusLoadGame() { RunLoadGame(GameType::VERSUS); }

// Makes all its checks before it changes anything, so a missing slot, a missing map, or a save
// without humans or without bots leaves the game in progress as it was.
void GameManager::RunLoadGame(GameType type) {
    if (!SaveSlots::current) return;
    const SaveSlots::Slot slot = SaveSlots::current->GetSavedGame(type);
    if (!PlayerDictionnaryIsInit(slot.players)) return;
    auto humans = *slot.players->Find(PlayerType::HUMAN);
    auto bots = *slot.players->Find(PlayerType::BOT);
    if (!humans || !bots || humans->empty() || bots->empty()) return;
    gameType = type;
    difficultyType = slot.difficultyMode;
    // Runs after the mode is set, because the reset reads it, and before the saved maps are
    // inserted, because the reset replaces the roster.
    ResetStartGame();
    _players = std::make_shared<PlayerDictionary>();
    _players->Insert(PlayerType::HUMAN, humans);
    _players->Insert(PlayerType::BOT, bots);
    Load(Level::COMPETITION, LoadType::NORMAL);
}

// Clears the selection, the turn and the roster, but keeps the mode, the difficulty and the
// lucky-card setting. _players is pointed at another dictionary instead of being emptied in place,
// so the saved maps RunLoadGame has already fetched keep their players.
void GameManager::ResetStartGame() {
    current_player.reset();
    current_competition.reset();
    current_mission.reset();
    currentTurnPlayerId = -1;
    _players = MakeEmptyPlayerDictionary();
    _maxPlayer = gameType == GameType::VERSUS ? 2 : 1;
}

void GameManager::BackToSelectCharacter() {
    // Going back is refused once any human has played a mission, because the reset below would
    // discard the results.
    if (AtLeastOnePlayerPlayed()) return;
    ResetStartGame();
    HandRosterToSave();
    Load(Level::CHARACTER, LoadType::NORMAL);
}

// Roster.

void GameManager::AddPlayer(uint32_t id, PlayerType type) {
    // Only humans are limited, to two in versus mode and one otherwise. A human beyond the limit
    // is dropped without a signal to the caller.
    if (type == PlayerType::HUMAN && Map(PlayerType::HUMAN).size() >= size_t(std::max(_maxPlayer, 0))) return;
    AddPlayer(std::make_shared<Player>(id, type));
}

// Adds the configured lucky cards to any the player already holds and creates a zeroed slot for
// each visible mission. The slots are required, because Player ignores scores and flags for a
// mission id that has none. A competition with 4 visible missions gives four scores of 0, four
// unplayed flags and four unseen tutorial flags.
void GameManager::AddPlayer(std::shared_ptr<Player> player) {
    if (!player) return;
    player->AddLuckyCard(_nbLuckyCard);
    for (const Competition& c : _competitions) {
        const uint32_t visible = c.VisibleMissionCount();
        player->SetCompetitionScore(c.type, std::vector<int32_t>(visible, 0));
        player->SetCompetitionPlayed(c.type, std::vector<bool>(visible, false));
        player->SetCompetitionTutorialView(c.type, std::vector<bool>(visible, false));
    }
    Map(player->Type()).Insert(player->Id(), player);
}

// Leaves current_player and the turn id alone. If the removed human had the turn, SelectNextPlayer
// no longer finds the id and starts again from the first human.
void GameManager::RemovePlayer(uint32_t id, PlayerType type) { Map(type).Remove(id); }

void GameManager::RunCompetition() {
    if (Map(PlayerType::HUMAN).empty()) return;
    HandRosterToSave();
    Load(Level::COMPETITION, LoadType::NORMAL);
}

int32_t GameManager::GetPlayerCount() const {
    return int32_t(Map(PlayerType::HUMAN).size() + Map(PlayerType::BOT).size());
}

GameManager::PlayerList GameManager::GetHumanPlayers() const {
    PlayerList out;
    for (const auto& e : Map(PlayerType::HUMAN)) out.push_back(e.value);
    return out;
}

// Humans are searched first, so a human is returned when a bot has the same id.
std::shared_ptr<Player> GameManager::GetPlayer(uint32_t id) const {
    if (const auto* p = Map(PlayerType::HUMAN).Find(id)) return *p;
    if (const auto* p = Map(PlayerType::BOT).Find(id)) return *p;
    return nullptr;
}

std::shared_ptr<Player> GameManager::GetCurrentPlayer() const { return current_player ? current_player->Clone() : nullptr; }

std::optional<Character> GameManager::GetCurrentCharacterInfo() const {
    if (!current_player || current_player->Id() >= _characters.size()) return std::nullopt;
    return _characters[current_player->Id()];
}

bool GameManager::AtLeastOnePlayerPlayed() const {
    for (const auto& e : Map(PlayerType::HUMAN))
        if (e.value->hasPlayed()) return true;
    return false;
}

bool GameManager::AllPlayerPlayed() const {
    const PlayerMap& humans = Map(PlayerType::HUMAN);
    // all_of is true for an empty range, so a roster without humans has to be rejected separately.
    if (humans.empty()) return false;
    return std::all_of(humans.begin(), humans.end(), [](const auto& e) { return e.value->hasPlayed(); });
}

// One played mission of this type per human is enough; the competition need not be finished.
bool GameManager::AllPlayerPlayedCompetition(MissionType type) const {
    const PlayerMap& humans = Map(PlayerType::HUMAN);
    if (humans.empty()) return false;
    return std::all_of(humans.begin(), humans.end(), [type](const auto& e) { return e.value->isCompetitionPlayed(type); });
}

// Each human must have completed each competition that is both active and visible; the others are
// skipped. When no competition qualifies, the result is true as long as there is a human.
bool GameManager::AllPlayerAllPlayed() const {
    const PlayerMap& humans = Map(PlayerType::HUMAN);
    if (humans.empty()) return false;
    for (const Competition& c : _competitions) {
        if (!c.isActive() || !c.isVisible()) continue;
        for (const auto& e : humans)
            if (!e.value->isCompetitionCompleted(c.type)) return false;
    }
    return true;
}

GameManager::PlayerList GameManager::GetPlayerListSort() const {
    PlayerList list = GetHumanPlayers();
    for (const auto& e : Map(PlayerType::BOT)) list.push_back(e.value);
    // Ties keep the insertion order, which puts humans ahead of bots. With a human at 50 and bots
    // at 50 and 60, the order is the bot with 60, the human, then the bot with 50.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->TotalScore() > b->TotalScore(); });
    return list;
}

GameManager::PlayerList GameManager::GetPlayerListSort(MissionType type) const {
    // Equal discipline totals keep the roster order (humans, then bots), whatever the overall totals.
    PlayerList list = GetHumanPlayers();
    for (const auto& e : Map(PlayerType::BOT)) list.push_back(e.value);
    std::stable_sort(list.begin(), list.end(),
                     [type](const auto& a, const auto& b) { return a->GetCompetitionScore(type) > b->GetCompetitionScore(type); });
    return list;
}

// Tests only that the dictionary and both maps exist. Empty maps pass, so RunLoadGame checks for
// those itself.
bool GameManager::PlayerDictionnaryIsInit(const std::shared_ptr<PlayerDictionary>& players) {
    if (!players) return false;
    const auto* humans = players->Find(PlayerType::HUMAN);
    const auto* bots = players->Find(PlayerType::BOT);
    return humans && *humans && bots && *bots;
}

// Competitions and missions.

const Competition* GameManager::CurrentCompetition() const {
    // The range test also covers an index left from before ApplyContent installed a shorter list.
    return current_competition && *current_competition < _competitions.size() ? &_competitions[*current_competition] : nullptr;
}

const Competition* GameManager::FirstCompetitionOf(MissionType type) const {
    for (const Competition& c : _competitions)
        if (c.type == type) return &c;
    return nullptr;
}

std::optional<Competition> GameManager::SelectCompetition(uint32_t id) {
    // A rejected id leaves the previous selection in place.
    if (id >= _competitions.size()) return std::nullopt;
    current_competition = id;
    return _competitions[id];
}

std::optional<Competition> GameManager::GetCurrentCompetition() const {
    if (const Competition* c = CurrentCompetition()) return *c;
    return std::nullopt;
}

std::optional<Competition> GameManager::GetCompetition(uint32_t id) const {
    if (id >= _competitions.size()) return std::nullopt;
    return _competitions[id];
}

MissionType GameManager::GetMissionType(uint32_t id) const {
    return id < _competitions.size() ? _competitions[id].type : MissionType::SHURIKEN;
}

int32_t GameManager::GetMissionMaxScore(uint32_t id) const { return id < _competitions.size() ? _competitions[id].maxScore : 0; }

uint32_t GameManager::GetMissionVisibleLength(uint32_t id) const {
    return id < _competitions.size() ? _competitions[id].VisibleMissionCount() : 0;
}

std::optional<Mission> GameManager::SelectMission(uint32_t id) {
    if (const Competition* current = CurrentCompetition()) {
        // The search cannot fail, because the current competition is itself in the list. An id
        // past its missions clears current_mission, whereas having no current competition keeps
        // the earlier mission and returns it.
        const Competition* c = FirstCompetitionOf(current->type);
        current_mission = id < c->missions.size() ? std::optional<Mission>(c->missions[id]) : std::nullopt;
    }
    return current_mission;
}

std::optional<Mission> GameManager::GetMission(MissionType type, uint32_t id) const {
    const Competition* c = FirstCompetitionOf(type);
    if (!c || id >= c->missions.size()) return std::nullopt;
    return c->missions[id];
}

bool GameManager::isPreferedMission() const { return current_player && isPreferedMission(*current_player); }
bool GameManager::isWeaknessMission() const { return current_player && isWeaknessMission(*current_player); }

bool GameManager::isPreferedMission(const Player& player) const {
    const Competition* c = CurrentCompetition();
    return c && player.Id() < _characters.size() && _characters[player.Id()].Force() == c->type;
}

bool GameManager::isWeaknessMission(const Player& player) const {
    const Competition* c = CurrentCompetition();
    return c && player.Id() < _characters.size() && _characters[player.Id()].Weakness() == c->type;
}

std::string GameManager::GetPictureMissionType(MissionType type) const {
    const auto i = size_t(type);
    return i < missionType_sprites.size() ? missionType_sprites[i] : std::string();
}

std::string GameManager::GetPictureForceWeak(MissionType type) const {
    const auto i = size_t(type);
    return i < force_weak_sprites.size() ? force_weak_sprites[i] : std::string();
}

// Turns.

std::shared_ptr<Player> GameManager::SelectFirstPlayer() {
    const PlayerMap& humans = Map(PlayerType::HUMAN);
    if (humans.empty()) return nullptr;
    // Holds the roster's own record, so later results land in the roster, while the caller
    // receives a clone.
    current_player = humans.begin()->value;
    CalculateGlobalRank(*current_player);
    currentTurnPlayerId = int32_t(current_player->Id());
    return current_player->Clone();
}

// Accepts human ids only. An unknown id returns null and leaves the current player and the turn
// unchanged.
std::shared_ptr<Player> GameManager::SelectPlayer(uint32_t id) {
    const auto* human = Map(PlayerType::HUMAN).Find(id);
    if (!human) return nullptr;
    current_player = *human;
    CalculateGlobalRank(*current_player);
    currentTurnPlayerId = int32_t(id);
    return current_player->Clone();
}

// Moves to the human after the current turn id in map order and wraps at the end: with humans 3
// and 7, a turn of 3 leads to 7 and a turn of 7 leads back to 3. No turn yet, or an id no longer
// in the roster, also starts from the first human.
std::shared_ptr<Player> GameManager::SelectNextPlayer() {
    const PlayerMap& humans = Map(PlayerType::HUMAN);
    if (humans.empty()) return nullptr;
    if (currentTurnPlayerId >= 0) {
        for (auto it = humans.begin(); it != humans.end(); ++it) {
            // Both ids are widened to 64 bits so that the signed turn id and the player key
            // compare by value.
            if (int64_t(it->key) != int64_t(currentTurnPlayerId)) continue;
            auto next = it;
            if (++next != humans.end()) return SelectPlayer(next->key);
            break;
        }
    }
    return SelectFirstPlayer();
}

// Launching and results.

void GameManager::RunMission(uint32_t id_mission) {
    const Competition* competition = CurrentCompetition();
    if (!competition) return;
    const bool agreed = current_player && current_player->AskToUseLuckCard();
    // An unknown mission id clears the current mission and nothing is loaded.
    current_mission = GetMission(competition->type, id_mission);
    if (!current_mission) return;
    // Playing a mission again costs a lucky card, except in training or when the player has
    // already agreed. A first attempt goes straight to the load below.
    if (gameType != GameType::TRAINING && !agreed && current_player &&
        current_player->isMissionPlayed(current_mission->type, current_mission->id)) {
        LuckyCardPopups* popups = LuckyCardPopups::current;
        if (!popups) return;
        if (current_player->NumberLuckyCard() == 0) {
            popups->NoLuckyCardDisplay();
            return;
        }
        // The callback can run after this method has returned, so it carries its own reference and
        // tests it before use.
        Ref<GameManager> self(this);
        popups->AskUseLuckyCardDisplay(current_player->NumberLuckyCard(), [self, id_mission] {
            // Agreeing sets the request flag, so this second RunMission call finds it set, skips
            // the popup and loads the level. No card is taken here; CurrentPlayerUsedLuckyCard
            // does that.
            if (self && self->CurrentPlayerAskUseLuckyCard()) self->RunMission(id_mission);
        });
        return;
    }
    Load(current_mission->level, LoadType::LOADING, true);
}

// Passes the mission's own id as a position in the mission list, so ids have to match list
// positions.
void GameManager::ReplayGame() {
    if (current_player && current_mission) RunMission(current_mission->id);
}

// Records a finished mission for the current player; training results are dropped. The score and
// played flag come first, then the bots' scores, because the ranks below compare totals that must
// already include both. The save comes last so that it holds the new ranks.
void GameManager::SetCurrentPlayerMissionScore(MissionType type, uint32_t id, int32_t score) {
    if (!current_player || gameType == GameType::TRAINING) return;
    current_player->SetMissionScore(type, id, score);
    current_player->SetMissionPlayed(type, id, true);
    for (const auto& e : Map(PlayerType::BOT)) SetBotScore(type, id, *e.value);
    CalculateGlobalRank(*current_player);
    const PlayerList list = GetPlayerListSort();
    // Ranks follow list positions, so tied players get different ranks here: totals of 90, 70 and
    // 70 become ranks 1, 2 and 3.
    for (size_t i = 0; i < list.size(); ++i) list[i]->Rank(int32_t(i + 1));
    HandRosterToSave();
}

// A bot plays each mission once. When a second human plays it or the mission is replayed, the bot
// keeps its first score.
void GameManager::SetBotScore(MissionType type, uint32_t id, Player& bot) {
    if (bot.Type() != PlayerType::BOT || bot.isMissionPlayed(type, id)) return;
    const std::optional<Mission> mission = GetMission(type, id);
    if (!mission) return;
    bot.SetMissionPlayed(type, id, true);
    const Character* character = bot.Id() < _characters.size() ? &_characters[bot.Id()] : nullptr;
    const std::array<float, 2>* range = &RangeScoreBot;
    // Force is tested before Weakness, so it decides if a character has the same type for both. A
    // bot without a character entry uses the normal range.
    if (character && character->Force() == type) range = &RangeScoreBotForce;
    else if (character && character->Weakness() == type) range = &RangeScoreBotWeak;
    const float max = float(mission->maxScore);
    const float low = (*range)[0] * max;
    const float high = (*range)[1] * max;
    // The fraction is cut off, not rounded. For a maximum of 1000 and a range of 0.3 to 0.8, the
    // score falls between about 300 and 800.
    bot.SetMissionScore(type, id, int32_t(Random::Range(low, high)));
}

// Counts the players with a strictly higher total, so ties share a rank: with totals of 90, 70 and
// 70, both players at 70 get rank 2. Entries with the player's own id are skipped, and the result
// is also stored in the player.
int32_t GameManager::CalculateGlobalRank(Player& player) const {
    const int32_t total = player.TotalScore();
    int32_t rank = 1;
    for (PlayerType type : {PlayerType::HUMAN, PlayerType::BOT})
        for (const auto& e : Map(type))
            if (e.value->Id() != player.Id() && e.value->TotalScore() > total) ++rank;
    player.Rank(rank);
    return rank;
}

// Recalculates and stores the rank first, so the answer does not depend on an older one. The
// chance exists only in tournament mode below ELITE difficulty, at rank 2 or 3, once per player
// and with a card in hand.
bool GameManager::CanUseLastChance() {
    if (!current_player) return false;
    const int32_t rank = CalculateGlobalRank(*current_player);
    return gameType == GameType::TOURNAMENT && (rank == 2 || rank == 3) && difficultyType != DifficultyMode::ELITE &&
           !current_player->UsedLastChance() && current_player->NumberLuckyCard() >= 1;
}

void GameManager::DisplayEndTournament(LoadType loadType) { Load(Level::PODIUM, loadType, false); }

// Current player.

void GameManager::CurrentPlayerSeeMissionTutorial(MissionType type, uint32_t id, bool value) {
    if (current_player) current_player->SetTutorialView(type, id, value);
}
void GameManager::CurrentPlayerSeeForce(bool value) {
    if (current_player) current_player->SeeForceMessage(value);
}
void GameManager::CurrentPlayerSeeWeak(bool value) {
    if (current_player) current_player->SeeWeakMessage(value);
}
void GameManager::CurrentPlayerGoInLastChance(bool value) {
    if (current_player) current_player->InLastChanceState(value);
}
bool GameManager::CurrentPlayerIsInLastChance() const { return current_player && current_player->InLastChanceState(); }
void GameManager::CurrentPlayerUsedLastChance(bool value) {
    if (current_player) current_player->UsedLastChance(value);
}
bool GameManager::CurrentPlayerIsUsedLastChance() const { return current_player && current_player->UsedLastChance(); }

// Only marks the agreement and leaves the card count alone. It fails without a card, which stops
// the popup callback in RunMission from starting the mission.
bool GameManager::CurrentPlayerAskUseLuckyCard() {
    if (!current_player || current_player->NumberLuckyCard() < 1) return false;
    current_player->AskToUseLuckCard(true);
    return true;
}

void GameManager::CurrentPlayerRevertAskUseLuckyCard() {
    if (current_player) current_player->AskToUseLuckCard(false);
}

// Takes a card only after an agreement, so a first attempt costs nothing. Clearing the flag means
// the next replay asks again.
void GameManager::CurrentPlayerUsedLuckyCard() {
    if (!current_player || !current_player->AskToUseLuckCard()) return;
    current_player->UsedLuckyCard(1);
    current_player->AskToUseLuckCard(false);
}

void GameManager::CurrentPlayerAddLuckyCard(int32_t value) {
    if (current_player) current_player->AddLuckyCard(value);
}

void GameManager::CurrentPlayerSeeProvocation(uint32_t id) {
    if (current_player) current_player->AddSeeProvocation(id);
}

}  // namespace veka
