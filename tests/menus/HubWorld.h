#pragma once
#include <string>
#include <vector>

#include "MenuWorld.h"
#include "common/PreferenceKeys.h"
#include "menus/CellCompetition.h"
#include "menus/CellMission.h"
#include "menus/SelectMissionManager.h"
#include "platform/services/Preferences.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "tournament/Player.h"

namespace veka::test {

/// The game with a tournament set up directly on the controller (as character selection leaves it), for
/// the competition screen, the taunts and the podium.
class HubWorld : public MenuWorld {
protected:
    static constexpr int kControllersScene = 900;

    HubWorld() {
        engine->scenes().Register(kControllersScene, "Controllers", [](Scene& s) { SceneRegistry::AddControllers(s); });
        engine->scenes().LoadScene(kControllersScene);
        StepFrames(2);
    }

    static GameManager& Game() { return *GameManager::Instance(); }

    /// A new game of `type`: the humans in order, then every other shown character as a bot.
    void NewGame(GameType type, const std::vector<uint32_t>& humans, DifficultyMode mode = DifficultyMode::NINJA) {
        GameManager& gm = Game();
        gm.gameType = type;
        gm.difficultyType = mode;
        gm.ResetStartGame();
        for (uint32_t id : humans) gm.AddPlayer(id, PlayerType::HUMAN);
        for (const Character& c : gm.Characters())
            if (!c.IsHidden() && !gm.GetPlayer(c.Id())) gm.AddPlayer(c.Id(), PlayerType::BOT);
    }

    /// The first-visit explanations are already seen.
    static void TutorialsSeen() {
        for (const char* key : {PreferenceKeys::DisplaySelectMissionTutorial, PreferenceKeys::DisplaySelectMissionTutorial_versus,
                                PreferenceKeys::DisplaySelectMissionTutorial_training})
            Preferences::SetInt(key, 0);
    }

    /// Sets a participant's score (and played flag) directly, as a result recorded earlier would.
    static void Score(uint32_t id, MissionType type, uint32_t mission, int32_t score) {
        auto player = Game().GetPlayer(id);
        player->SetMissionScore(type, mission, score);
        player->SetMissionPlayed(type, mission, true);
    }
    /// Every mission of every participant played, with `score` each (a human's own in `humanScore`).
    static void EveryonePlayedAll(int32_t botScore, int32_t humanScore) {
        for (const auto& p : Game().GetPlayerListSort())
            for (const Competition& c : Game().Competitions())
                for (uint32_t m = 0; m < c.VisibleMissionCount(); ++m)
                    Score(p->Id(), c.Type(), m, p->Type() == PlayerType::HUMAN ? humanScore : botScore);
    }

    /// The competition screen, opened as the tournament controller opens it (again when it is open).
    void OpenCompetition() {
        if (IsActive(Level::COMPETITION)) LevelManager::Instance()->RunLevel(Level::COMPETITION, LoadType::NORMAL, true);
        else Game().RunCompetition();
        StepFrames(2);
        ASSERT_TRUE(WaitFor(Level::COMPETITION));
        RunFor(1.f);
    }
    /// The Back key, as the window sends it.
    void Back() {
        Key(KeyCode::Escape);
        RunFor(1.f);
    }

    static SelectMissionManager& Screen() { return *Find("Competition")->GetComponent<SelectMissionManager>(); }
    static CellCompetition& CompetitionRow(int k) { return *Screen()._cellsCompetition[size_t(k)]; }
    static CellMission& MissionRow(int k) { return *Screen()._cellsMission[size_t(k)]; }
    static std::string RankingName(int k) { return Screen()._cellsClassement[size_t(k)].nameText->text; }
    static std::string RankingRank(int k) { return Screen()._cellsClassement[size_t(k)].rank->text; }
    static bool Interactable(const std::string& path) {
        GameObject* go = Find(path);
        auto* s = go ? go->GetComponent<Selectable>() : nullptr;
        return s && s->IsInteractable();
    }
    static std::string Term(const std::string& term) { return Localization::GetTranslation(term); }
};

}  // namespace veka::test
