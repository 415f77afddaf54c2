#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/OrderedMap.h"
#include "common/TournamentTypes.h"

namespace veka {

/// One participant of a tournament, human or bot: per-discipline scores and flags, lucky cards, last chance.
class Player {
public:
    using ScoreMap = OrderedMap<MissionType, std::vector<int32_t>>;
    using FlagMap = OrderedMap<MissionType, std::vector<bool>>;
    using IdList = std::vector<uint32_t>;

    /// Every persisted field, in declaration order; the save codec reads and writes this record.
    struct Fields {
        uint32_t id = 0;
        int32_t rank = 0;
        PlayerType type = PlayerType::HUMAN;
        ScoreMap competition_scores;
        FlagMap competition_isplayed;
        FlagMap competition_tutorialView;
        int32_t numberStartLuckyCard = 0;
        bool askToUseLuckCard = false;
        bool inLastChanceState = false;
        bool usedLastChance = false;
        bool seeForceMessage = false;
        bool seeWeakMessage = false;
        /// Shared by a player and its clones.
        std::shared_ptr<IdList> seeProvocation = std::make_shared<IdList>();
    };

    Player(uint32_t id, PlayerType type);
    /// Restores a persisted record (a missing provocation list becomes an empty one).
    explicit Player(Fields fields);
    /// Deep copy of the maps, same provocation list, no pending lucky-card agreement.
    Player(const Player& other);
    Player& operator=(const Player& other);
    Player(Player&&) = default;
    Player& operator=(Player&&) = default;

    std::shared_ptr<Player> Clone() const { return std::make_shared<Player>(*this); }
    const Fields& GetFields() const { return _f; }

    uint32_t Id() const { return _f.id; }
    PlayerType Type() const { return _f.type; }
    int32_t NumberStartLuckyCard() const { return _f.numberStartLuckyCard; }
    int32_t NumberLuckyCard() const { return _f.numberStartLuckyCard; }
    int32_t Rank() const { return _f.rank; }
    void Rank(int32_t value) { _f.rank = value; }

    ScoreMap Competition_scores() const { return _f.competition_scores; }
    FlagMap Competition_isplayed() const { return _f.competition_isplayed; }
    FlagMap Competition_tutorialView() const { return _f.competition_tutorialView; }

    bool AskToUseLuckCard() const { return _f.askToUseLuckCard; }
    void AskToUseLuckCard(bool value) { _f.askToUseLuckCard = value; }
    bool InLastChanceState() const { return _f.inLastChanceState; }
    void InLastChanceState(bool value) { _f.inLastChanceState = value; }
    bool UsedLastChance() const { return _f.usedLastChance; }
    void UsedLastChance(bool value) { _f.usedLastChance = value; }
    bool SeeForceMessage() const { return _f.seeForceMessage; }
    void SeeForceMessage(bool value) { _f.seeForceMessage = value; }
    bool SeeWeakMessage() const { return _f.seeWeakMessage; }
    void SeeWeakMessage(bool value) { _f.seeWeakMessage = value; }
    const IdList& SeeProvocation() const { return *_f.seeProvocation; }
    /// Appends a rival id unless already present.
    void AddSeeProvocation(uint32_t id);

    void AddLuckyCard(int32_t quantity);
    void UsedLuckyCard(int32_t quantity);

    void SetCompetitionScore(MissionType type, std::vector<int32_t> scores);
    void SetCompetitionPlayed(MissionType type, std::vector<bool> flags);
    void SetCompetitionTutorialView(MissionType type, std::vector<bool> flags);
    /// Out-of-table reads answer 0 or false; out-of-table writes are ignored.
    int32_t GetCompetitionScore(MissionType type) const;
    int32_t GetMissionScore(MissionType type, uint32_t id) const;
    void SetMissionScore(MissionType type, uint32_t id, int32_t score);
    bool isMissionPlayed(MissionType type, uint32_t id) const;
    void SetMissionPlayed(MissionType type, uint32_t id, bool value);
    bool isTutorialView(MissionType type, uint32_t id) const;
    void SetTutorialView(MissionType type, uint32_t id, bool value);
    bool isCompetitionPlayed(MissionType type) const;
    bool isCompetitionCompleted(MissionType type) const;
    bool isTutorialViewOnCompetition(MissionType type) const;

    int32_t TotalScore() const;
    bool hasPlayed() const;
    int32_t GetNumberMissionPlayed() const;
    int32_t GetNumberMissionNotPlayed() const;
    /// The localised name of the roster character this participant plays; empty without a controller.
    std::string GetName() const;

private:
    Fields _f;
};

}  // namespace veka
