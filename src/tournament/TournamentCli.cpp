/*
 * Runs a tournament from the command line without any screen: it loads the content, seats the
 * players, plays the requested missions through the game's own controller and prints JSON.
 * RunTournamentCli checks the roster and mode options before it creates the controller, and checks
 * each mission just before playing it. The GameManager component holds the tournament state, so
 * every mission played changes what StandingsJson later reads. Exit code 1 means that the content
 * or the controller could not be set up, 2 that an option was refused.
 */
#include "tournament/TournamentCli.h"

#include <charconv>
#include <ostream>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/ContentFile.h"
#include "tournament/GameManager.h"
#include "tournament/TournamentContent.h"

namespace veka {

namespace {

// Succeeds only when the whole text is a number that fits T: "12x", an empty string, a leading
// space and an overflowing value all give false. With an unsigned T a minus sign is refused too,
// so a mission id of -1 fails here and does not wrap round.
template <class T>
bool ParseNumber(const std::string& text, T& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// The ordered JSON type keeps keys in insertion order, so the order of the assignments below is
// the order of the output. Hidden and inactive entries are listed as well, told apart by their
// flags.
nlohmann::ordered_json ContentJson(const std::vector<Competition>& competitions) {
    auto list = nlohmann::ordered_json::array();
    for (const Competition& c : competitions) {
        nlohmann::ordered_json comp;
        comp["id"] = c.id;
        comp["type"] = EnumName(c.type);
        comp["visible"] = c.isVisible();
        comp["active"] = c.isActive();
        auto missions = nlohmann::ordered_json::array();
        for (const Mission& m : c.missions) {
            nlohmann::ordered_json mj;
            mj["id"] = m.id;
            mj["level"] = EnumName(m.level);
            mj["maxScore"] = m.maxScore;
            mj["minScore"] = m.minScore;
            mj["visible"] = m.isVisible();
            auto types = nlohmann::ordered_json::array();
            for (ScoreType t : m.scoreType) types.push_back(EnumName(t));
            mj["scoreType"] = types;
            missions.push_back(mj);
        }
        comp["missions"] = missions;
        list.push_back(comp);
    }
    return list;
}

}  // namespace

// Prints the rank stored in each player, not the position in the sorted list, so the caller has to
// write the ranks first.
nlohmann::ordered_json StandingsJson(const GameManager& game) {
    auto list = nlohmann::ordered_json::array();
    const auto players = game.GetPlayerListSort();
    for (size_t i = 0; i < players.size(); ++i) {
        const Player& p = *players[i];
        nlohmann::ordered_json pj;
        pj["id"] = p.Id();
        pj["type"] = EnumName(p.Type());
        pj["rank"] = p.Rank();
        pj["total"] = p.TotalScore();
        // A player's id doubles as the index of its character, which holds because ParseRoster
        // makes every id equal its position. An id beyond the list prints an empty force and
        // weakness.
        const bool known = p.Id() < game._characters.size();
        pj["force"] = known ? EnumName(game._characters[p.Id()].Force()) : "";
        pj["weakness"] = known ? EnumName(game._characters[p.Id()].Weakness()) : "";
        // Both start as objects so that a participant with no entries prints an empty object and
        // not null.
        nlohmann::ordered_json scores = nlohmann::ordered_json::object(), played = nlohmann::ordered_json::object();
        for (const auto& e : p.GetFields().competition_scores) scores[std::string(EnumName(e.key))] = e.value;
        for (const auto& e : p.GetFields().competition_isplayed) played[std::string(EnumName(e.key))] = e.value;
        pj["scores"] = scores;
        pj["played"] = played;
        list.push_back(pj);
    }
    return list;
}

int RunTournamentCli(const TournamentCliOptions& options, std::ostream& out, std::ostream& err) {
    TournamentContent content;
    try {
        content = TournamentContent::Load();
    } catch (const ContentError& e) {
        err << e.what() << "\n";
        return 1;
    }
    // Printed before the tournament options are looked at, so the content comes out even when a
    // later option is refused.
    if (options.printContent) out << ContentJson(content.competitions).dump(2) << "\n";
    if (!options.tournament) {
        if (options.printStandings || !options.playMissions.empty()) {
            err << "--print-standings and --play-mission need --tournament\n";
            return 2;
        }
        return 0;
    }

    // Ids are positions, so a roster of six accepts 0 to 5. Testing the character first also
    // refuses --versus given alone, before anything is dereferenced. The subtraction in the
    // message cannot wrap, since loading refuses an empty roster.
    if (!options.character || *options.character >= content.characters.size() ||
        (options.versus && (*options.versus >= content.characters.size() || *options.versus == *options.character))) {
        err << "--tournament needs --character ID (and --versus ID2, another character) among 0.."
            << content.characters.size() - 1 << "\n";
        return 2;
    }
    // Stays empty when --mode is absent, and the controller's difficulty is then left as it stands
    // after ApplyContent.
    std::optional<DifficultyMode> mode;
    if (options.mode && !(mode = ParseEnum<DifficultyMode>(*options.mode))) {
        err << "--mode expects APPRENTI, NINJA or ELITE, not \"" << *options.mode << "\"\n";
        return 2;
    }

    // The guard below calls Destroy on this object at every return, including the refusals inside
    // the mission loop.
    GameObject* holder = GameObject::Create("TournamentCli");
    struct Release {
        GameObject* object;
        ~Release() { Destroy(object); }
    } release{holder};
    auto* game = holder->AddComponent<GameManager>();
    // Another controller may already be the current instance; the run stops before it changes any
    // state.
    if (GameManager::Instance() != game) {
        err << "a tournament controller already exists\n";
        return 1;
    }
    game->ApplyContent(content);
    // Comes after ApplyContent so that the option has the last word on the difficulty.
    if (mode) game->difficultyType = *mode;
    game->gameType = options.versus ? GameType::VERSUS : GameType::TOURNAMENT;
    game->ResetStartGame();
    // As character selection: the humans in turn, then a bot for every other shown character.
    game->AddPlayer(*options.character, PlayerType::HUMAN);
    if (options.versus) game->AddPlayer(*options.versus, PlayerType::HUMAN);
    // GetPlayer finds the humans just added, so their characters get no bot. With six shown
    // characters, --character 2 and --versus 4 leave bots 0, 1, 3 and 5.
    for (const Character& c : content.characters)
        if (!c.isHidden && !game->GetPlayer(c.id)) game->AddPlayer(c.id, PlayerType::BOT);

    // Missions take effect one by one, but standings are printed only after the loop: a refused
    // entry ends the run with no standings, even if earlier entries were played.
    for (const std::string& play : options.playMissions) {
        const auto first = play.find(':');
        // In SHURIKEN:0:750 the colons are at 8 and 10, which gives the type from 0 to 7, the id
        // "0" and the score "750". With fewer than two colons the type stays empty and the entry
        // is refused. A third colon falls into the score text, which ParseNumber rejects.
        const auto second = first == std::string::npos ? std::string::npos : play.find(':', first + 1);
        std::optional<MissionType> type;
        uint32_t id = 0;
        int64_t score = 0;  // wide, so that a score out of range is told as such
        if (second != std::string::npos) type = ParseEnum<MissionType>(play.substr(0, first));
        if (!type || !ParseNumber(play.substr(first + 1, second - first - 1), id) || !ParseNumber(play.substr(second + 1), score)) {
            err << "--play-mission expects TYPE:ID:SCORE (for instance SHURIKEN:0:750), not \"" << play << "\"\n";
            return 2;
        }
        const std::optional<Mission> mission = game->GetMission(*type, id);
        if (!mission || !mission->isVisible()) {
            err << "--play-mission " << play << ": no visible mission " << id << " in " << EnumName(*type) << "\n";
            return 2;
        }
        // Checked while the value is still 64 bits wide, before the cast to int32_t further down.
        // The lower bound is 0, not the mission's minScore.
        if (score < 0 || score > mission->MaxScore()) {
            err << "--play-mission " << play << ": the score of mission " << id << " in " << EnumName(*type)
                << " is from 0 to " << mission->MaxScore() << "\n";
            return 2;
        }
        // As the competition screen opening for the next turn, then the mission ending.
        if (game->CurrentTurnPlayerId() < 0) game->SelectFirstPlayer();
        else game->SelectNextPlayer();
        // SelectCompetition takes an id while the option gives a type. ParseCompetitions allows
        // one competition per type, so the first match is the only one.
        for (const Competition& c : content.competitions)
            if (c.type == *type) {
                game->SelectCompetition(c.id);
                break;
            }
        // The id alone does not tell which competition is meant, so the competition has to be
        // selected before the mission.
        game->SelectMission(id);
        game->SetCurrentPlayerMissionScore(*type, id, int32_t(score));
    }

    if (options.printStandings) {
        // As the ranking table: positional ranks.
        const auto list = game->GetPlayerListSort();
        // Players with equal totals still get different ranks, 1 then 2 for instance.
        // StandingsJson reads these values, so this loop must run before it.
        for (size_t i = 0; i < list.size(); ++i) list[i]->Rank(int32_t(i + 1));
        out << StandingsJson(*game).dump(2) << "\n";
    }
    return 0;
}

}  // namespace veka
