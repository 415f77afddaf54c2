/*
 * Keeps the state of one game in a singleton: authored lists, a roster of live player records, and
 * the current player, competition and mission. Ids double as positions, so a player id selects a
 * character and a competition id selects an entry of the competition list. Competitions, missions
 * and characters are returned as copies, while GetPlayer and the player lists return live records
 * whose changes reach the roster. Select calls set the current choice, which the launch, result
 * and current-player methods then use.
 */
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Singleton.h"
#include "tournament/LevelLoader.h"
#include "common/Character.h"
#include "common/Competition.h"
#include "tournament/PlayerDictionary.h"
#include "common/RessourcesPath.h"
#include "common/TournamentTypes.h"

namespace veka {

// A forward declaration is enough, since the type is only used by reference here.
class TournamentContent;

/// The process-wide tournament controller: roster, turns, results, bot scores, ranks, lucky cards, last chance.
class GameManager : public Singleton<GameManager> {
public:
    using LoadType = veka::LoadType;
    using PlayerList = std::vector<std::shared_ptr<Player>>;

    // Authored and game state (scene data sets the authored ones, see `ApplyContent`).
    GameType gameType = GameType::TOURNAMENT;
    DifficultyMode difficultyType = DifficultyMode::NINJA;
    // Indexed by player id, for humans and bots alike, so reordering it gives saved players other
    // characters.
    std::vector<Character> _characters;
    // A competition id is a position in this list, whereas missions are looked up through the
    // first entry of a type.
    std::vector<Competition> _competitions;
    // Indexed by the numeric value of MissionType, as is the list below, so the order has to
    // follow the enum.
    std::vector<std::string> missionType_sprites;
    std::vector<std::string> force_weak_sprites;
    // Lowest and highest bot score as fractions of the mission's maximum score. The next two
    // ranges replace it when the mission type is the character's force or weakness.
    std::array<float, 2> RangeScoreBot{0.3f, 0.8f};
    std::array<float, 2> RangeScoreBotForce{0.7f, 1.0f};
    std::array<float, 2> RangeScoreBotWeak{0.1f, 0.6f};
    RessourcesPath ressourcesPath;

    /// Copies the authored roster, competitions and settings (lucky cards without touching the preferences).
    void ApplyContent(const TournamentContent& content);

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

    // Authored lists (copies).
    std::vector<Character> Characters() const { return _characters; }
    std::vector<Competition> Competitions() const { return _competitions; }
    // Limit for humans only: 2 in versus mode, otherwise 1.
    int32_t MaxPlayer() const { return _maxPlayer; }
    // Is -1 until a player has been selected after a reset.
    int32_t CurrentTurnPlayerId() const { return currentTurnPlayerId; }
    std::optional<Mission> Current_mission() const { return current_mission; }
    // Sets the mission directly, without checking that it belongs to the current competition.
    void Current_mission(std::optional<Mission> mission) { current_mission = std::move(mission); }

    // Lucky-card setting.
    int32_t NbLuckyCard() const { return _nbLuckyCard; }
    /// Clamps to 0..MaxLuckCard, stores "LuckyCardGame" and writes the preferences.
    void NbLuckyCard(int32_t value);
    int32_t MaxLuckCard() const { return _maxLuckCard; }
    // Also lowers the current count when it exceeds the new maximum.
    void MaxLuckCard(int32_t value);
    void IncrementLuckyCard();
    void DecrementLucyCard();
    void SetLuckyCard(int32_t value);

    // Starting a game.
    void RunSingleNewGame();
    void RunVersusNewGame();
    void RunTrainingGame();
    void RunSingleLoadGame();
    void RunVersusLoadGame();
    // Set gameType before calling this, since the player limit is derived from it.
    void ResetStartGame();
    void BackToSelectCharacter();

    // Roster.
    void AddPlayer(uint32_t id, PlayerType type);
    // Does not apply the human limit; only the overload that takes an id does. A null player is
    // ignored.
    void AddPlayer(std::shared_ptr<Player> player);
    void RemovePlayer(uint32_t id, PlayerType type);
    void RunCompetition();
    /// The live roster (shared with the save slot).
    std::shared_ptr<PlayerDictionary> Players() const { return _players; }

    int32_t GetPlayerCount() const;
    // Returns the roster's own records, in map order.
    PlayerList GetHumanPlayers() const;
    std::shared_ptr<Player> GetPlayer(uint32_t id) const;
    // Returns a clone, or null when nobody is selected; use the CurrentPlayer methods to change
    // the record itself.
    std::shared_ptr<Player> GetCurrentPlayer() const;
    std::optional<Character> GetCurrentCharacterInfo() const;
    // These four look at humans only. The first needs one human with one played mission, the
    // second needs that of every human, the third limits it to one type, and the last asks for
    // completed competitions.
    bool AtLeastOnePlayerPlayed() const;
    bool AllPlayerPlayed() const;
    bool AllPlayerPlayedCompetition(MissionType type) const;
    bool AllPlayerAllPlayed() const;
    /// Humans then bots (map order), stably sorted by total score, highest first. Live records.
    PlayerList GetPlayerListSort() const;
    PlayerList GetPlayerListSort(MissionType type) const;
    static bool PlayerDictionnaryIsInit(const std::shared_ptr<PlayerDictionary>& players);

    // Competitions and missions.
    std::optional<Competition> SelectCompetition(uint32_t id);
    std::optional<Competition> GetCurrentCompetition() const;
    std::optional<Competition> GetCompetition(uint32_t id) const;
    // An id past the list gives SHURIKEN; the two methods below return 0 in that case.
    MissionType GetMissionType(uint32_t id) const;
    int32_t GetMissionMaxScore(uint32_t id) const;
    uint32_t GetMissionVisibleLength(uint32_t id) const;
    // Needs a current competition to change anything, so call SelectCompetition first.
    std::optional<Mission> SelectMission(uint32_t id);
    std::optional<Mission> GetMission(MissionType type, uint32_t id) const;
    std::optional<Mission> GetCurrentMission() const { return current_mission; }
    bool isPreferedMission() const;
    bool isWeaknessMission() const;
    bool isPreferedMission(const Player& player) const;
    bool isWeaknessMission(const Player& player) const;
    // Returns an empty string when the list has no entry for the type, as does the method below.
    std::string GetPictureMissionType(MissionType type) const;
    std::string GetPictureForceWeak(MissionType type) const;

    // Resource paths of the character pictures and ending videos.
    std::string GetProfilePicture_dojo(uint32_t id) const { return ressourcesPath.PicturePath(ressourcesPath.profilePictureDojo, id); }
    std::string GetProfilePicture_big(uint32_t id) const { return ressourcesPath.PicturePath(ressourcesPath.profilePictureBig, id); }
    std::string GetProfilePicture_parchemin(uint32_t id) const { return ressourcesPath.PicturePath(ressourcesPath.profilePictureParchemin, id); }
    std::string GetProfilePicture_rank(uint32_t id) const { return ressourcesPath.PicturePath(ressourcesPath.profilePictureRank, id); }
    std::string GetProfilePicture_miniRank(uint32_t id) const { return ressourcesPath.PicturePath(ressourcesPath.profilePictureMiniRank, id); }
    std::string GetProfilePicture_strength(uint32_t id) const { return ressourcesPath.PicturePath(ressourcesPath.profilePictureStrength, id); }
    std::string GetProfilePicture_weak(uint32_t id) const { return ressourcesPath.PicturePath(ressourcesPath.profilePictureWeak, id); }
    std::string GetProfilePicture_provocation(uint32_t id) const { return ressourcesPath.PicturePath(ressourcesPath.profilePictureProvocation, id); }
    std::string GetProfilePicture_podium(uint32_t id) const { return ressourcesPath.PicturePath(ressourcesPath.profilePicturePodium, id); }
    std::string GetEndingVideo(uint32_t id) const { return ressourcesPath.EndingVideoPath(id); }

    // Turns, launching, results.
    std::shared_ptr<Player> SelectFirstPlayer();
    std::shared_ptr<Player> SelectPlayer(uint32_t id);
    std::shared_ptr<Player> SelectNextPlayer();
    // May open a popup instead of loading, when the current player has already played the mission.
    void RunMission(uint32_t id_mission);
    void ReplayGame();
    // Expects a current player and does nothing in training.
    void SetCurrentPlayerMissionScore(MissionType type, uint32_t id, int32_t score);
    void SetBotScore(MissionType type, uint32_t id, Player& bot);
    // Changes the player's stored rank, although the method is const.
    int32_t CalculateGlobalRank(Player& player) const;
    // Not const, because it refreshes the current player's rank.
    bool CanUseLastChance();
    void DisplayEndTournament(LoadType loadType);

    // Current player.
    void CurrentPlayerSeeMissionTutorial(MissionType type, uint32_t id, bool value);
    void CurrentPlayerSeeForce(bool value);
    void CurrentPlayerSeeWeak(bool value);
    void CurrentPlayerGoInLastChance(bool value);
    bool CurrentPlayerIsInLastChance() const;
    void CurrentPlayerUsedLastChance(bool value);
    bool CurrentPlayerIsUsedLastChance() const;
    // Lucky-card sequence for a replay: this call records the agreement, the next one withdraws
    // it, and CurrentPlayerUsedLuckyCard takes the card.
    bool CurrentPlayerAskUseLuckyCard();
    void CurrentPlayerRevertAskUseLuckyCard();
    void CurrentPlayerUsedLuckyCard();
    void CurrentPlayerAddLuckyCard(int32_t value);
    void CurrentPlayerSeeProvocation(uint32_t id);

private:
    /// Continues the saved game of `type` when its slot holds humans and bots.
    void RunLoadGame(GameType type);
    // The reference may be to noPlayers_, where an added player is lost at the next lookup of a
    // missing map.
    PlayerMap& Map(PlayerType type) const;
    /// Stands for a missing map of players: always empty when handed out.
    mutable PlayerMap noPlayers_;
    // The pointer goes into _competitions, so it must not be kept across ApplyContent. Null means
    // there is no valid selection.
    const Competition* CurrentCompetition() const;
    const Competition* FirstCompetitionOf(MissionType type) const;
    void HandRosterToSave();
    void SaveIfReady();
    static void Load(Level level, LoadType type, bool force = false);

    // Number of cards given to each added player, kept within 0 and _maxLuckCard.
    int32_t _nbLuckyCard = 20;
    int32_t _maxLuckCard = 20;
    int32_t _maxPlayer = 1;
    std::shared_ptr<PlayerDictionary> _players = MakeEmptyPlayerDictionary();
    // Shares the record held in the roster, so changes made through it are visible there.
    std::shared_ptr<Player> current_player;
    std::optional<uint32_t> current_competition;
    // A copy of the mission, so it does not follow later changes to _competitions.
    std::optional<Mission> current_mission;
    // Kept apart from current_player so that SelectNextPlayer can find its place by id.
    int32_t currentTurnPlayerId = -1;
};

}  // namespace veka
