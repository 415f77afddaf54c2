/*
 * Turns a request for one mission into a running scene. A plan first goes through Complete, which
 * settles its character, competition and mission against the content, and then to Launch, which
 * reads those fields without checking them again. Both draw candidates from MissionsOf, so the
 * place Complete settles on is also the first one Launch finds. SoakRound builds its plans by the
 * same route and keeps those Complete accepts.
 */
#include "autoplay/MissionDirector.h"

#include "autoplay/StrategyTable.h"
#include "levels/practice/PracticeScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "tournament/GameManager.h"
#include "tournament/LevelLoader.h"
#include "tournament/TournamentContent.h"

namespace veka {

namespace {
/// "BLOWGUN:0, BLOWGUN:2, STEALTH:0", as `--mission` takes them.
template <class Places>
std::string ListOf(const Places& places) {
    std::string list;
    // The separator goes in only once something has been written, so one place gives no comma and
    // an empty list gives an empty string.
    for (const auto& p : places) {
        if (!list.empty()) list += ", ";
        list += std::string(EnumName(p.type)) + ":" + std::to_string(p.mission);
    }
    return list;
}
}  // namespace

MissionDirector::MissionDirector(Engine& engine, const TournamentContent& content, std::function<void()> addControllers)
    : engine_(engine), content_(content), addControllers_(std::move(addControllers)) {}

// One level may appear in several competitions, and each visible mission gives its own place. The
// order is that of the content, and callers rely on it: the first match is the default choice.
std::vector<MissionDirector::Place> MissionDirector::MissionsOf(Level level) const {
    std::vector<Place> places;
    for (const Competition& c : content_.competitions) {
        if (!c.isVisible()) continue;
        for (const Mission& m : c.missions)
            if (m.level == level && m.isVisible()) places.push_back({c.id, c.type, m.id});
    }
    return places;
}

// The plan is filled in step by step, so a failed call may already have set its character. Fields
// the caller has set are checked but kept, except for the practice room, which clears mission and
// competition.
bool MissionDirector::Complete(MissionPlan& plan, std::string& error) const {
    // With no character asked for, the first one not hidden is taken. If all are hidden the field
    // stays empty and the next check refuses the plan.
    if (!plan.character) {
        for (const Character& c : content_.characters)
            if (!c.isHidden) {
                plan.character = c.id;
                break;
            }
    }
    if (!plan.character || *plan.character >= content_.characters.size()) {
        error = "--character: no such character (0.." + std::to_string(content_.characters.size() - 1) + ")";
        return false;
    }
    // The practice room belongs to no competition, so it is settled before the scene name is read
    // as a level.
    if (plan.scene == kPracticeSceneName) {
        plan.mission.reset();
        plan.competition.reset();
        return true;
    }
    const auto level = ParseEnum<Level>(plan.scene);
    if (!level || !StrategyTable::Plays(*level)) {
        error = "--scene " + plan.scene + ": not a mission scene (practice or a mission level such as OTAGE)";
        return false;
    }
    const auto places = MissionsOf(*level);
    if (places.empty()) {
        error = "--scene " + plan.scene + ": no competition holds a visible mission of this level";
        return false;
    }
    for (const Place& p : places) {
        // A field left empty matches anything. With the places BLOWGUN:0, BLOWGUN:2 and STEALTH:0,
        // an empty plan or mission 0 alone gives BLOWGUN:0, while STEALTH alone gives STEALTH:0.
        if ((plan.competition && p.type != *plan.competition) || (plan.mission && p.mission != *plan.mission)) continue;
        plan.competition = p.type;
        plan.mission = p.mission;
        return true;
    }
    const std::string asked = plan.competition ? std::string(EnumName(*plan.competition)) + ":" : "";
    if (plan.mission) {
        error = "--mission " + asked + std::to_string(*plan.mission) + ": no visible mission of " + plan.scene +
                " has this id" + (plan.competition ? " in " + std::string(EnumName(*plan.competition)) : "");
    } else {
        // The competition is set here: places is not empty, so a plan with neither field would
        // have matched the first place and returned.
        error = "--mission " + asked + ": " + std::string(EnumName(*plan.competition)) + " holds no visible mission of " +
                plan.scene;
    }
    error += "; its missions are " + ListOf(places);
    return false;
}

bool MissionDirector::Launch(const MissionPlan& plan, std::string& error) {
    if (plan.scene == kPracticeSceneName) {
        // The room plays its own mission: no tournament mission may stand in for it.
        if (GameManager* gm = GameManager::Instance()) {
            gm->ResetStartGame();
            gm->difficultyType = plan.mode;
        }
        Time::timeScale = 1.f;  // as the scene loader does: the last mission's end paused the clock
        if (!engine_.scenes().LoadScene(kPracticeSceneName)) {
            error = "no practice scene";
            return false;
        }
        return true;
    }
    // Complete has already parsed this name with success, which is what allows the dereference
    // here and those of the character and mission below.
    const Level level = *ParseEnum<Level>(plan.scene);
    if (!GameManager::Instance() && addControllers_) addControllers_();
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        error = "no tournament controller";
        return false;
    }
    gm->gameType = GameType::TOURNAMENT;
    gm->difficultyType = plan.mode;
    gm->ResetStartGame();
    gm->AddPlayer(*plan.character, PlayerType::HUMAN);
    // The human was added first, so GetPlayer finds that character taken and no bot doubles it.
    for (const Character& c : content_.characters)
        if (!c.isHidden && !gm->GetPlayer(c.id)) gm->AddPlayer(c.id, PlayerType::BOT);
    gm->SelectFirstPlayer();
    // Mission ids repeat across competitions and SelectMission takes only the id, so the
    // competition has to be selected before it.
    for (const Place& p : MissionsOf(level))
        if (p.mission == *plan.mission && (!plan.competition || p.type == *plan.competition)) {
            gm->SelectCompetition(p.competition);
            break;
        }
    if (!gm->SelectMission(*plan.mission)) {
        error = "mission " + std::to_string(*plan.mission) + " of " + plan.scene + " cannot be selected";
        return false;
    }
    LevelLoader* loader = LevelLoader::current.value();
    // A scene loader takes the level when there is one. Otherwise the scene is loaded directly by
    // name, and only that path reports a failed load.
    if (loader) loader->RunLevel(level, LoadType::NORMAL, true);
    else if (!engine_.scenes().LoadScene(plan.scene)) {
        error = "no scene " + plan.scene;
        return false;
    }
    return true;
}

std::vector<MissionPlan> MissionDirector::SoakRound(int round) const {
    std::vector<MissionPlan> plans;
    const DifficultyMode modes[] = {DifficultyMode::APPRENTI, DifficultyMode::NINJA, DifficultyMode::ELITE};
    for (DifficultyMode mode : modes) {
        MissionPlan practice{kPracticeSceneName, std::nullopt, std::nullopt, mode, std::nullopt};
        std::string unused;
        if (Complete(practice, unused)) plans.push_back(practice);
    }
    for (const LevelEntry& row : LevelCatalog::Entries()) {
        const auto places = MissionsOf(row.level);
        if (places.empty()) continue;
        for (DifficultyMode mode : modes) {
            // The round wraps over the level's missions: with three of them, round 0 plays the
            // first, round 2 the third and round 4 the second, as 4 % 3 is 1.
            const Place& place = places[size_t(round) % places.size()];
            MissionPlan plan{std::string(EnumName(row.level)), place.mission, place.type, mode, std::nullopt};
            std::string unused;
            // Levels without a strategy are dropped here, since Complete refuses them; the error
            // text is not needed.
            if (Complete(plan, unused)) plans.push_back(plan);
        }
    }
    return plans;
}

}  // namespace veka
