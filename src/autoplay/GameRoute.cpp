#include "autoplay/GameRoute.h"

#include <algorithm>
#include <cmath>

#include "autoplay/PlayContext.h"
#include "autoplay/StrategyTable.h"
#include "menus/PlaceholderGameplay.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/services/Localization.h"
#include "platform/services/Log.h"
#include "tournament/GameManager.h"

namespace veka {

namespace {
// Menus are aimed at with care, and read before they are touched.
constexpr float kMenuAim = 0.25f;
constexpr float kLook = 0.2f;
constexpr float kRead = 0.6f;
// A screen that does not answer a click within this long is tried again.
constexpr float kRetrySeconds = 3.f;
// Clicks on the options screen before the wanted mode is given up on.
constexpr int kModeClicks = 6;

Vector2 ScreenMiddle() { return {float(Screen::width) * 0.5f, float(Screen::height) * 0.5f}; }
}  // namespace

GameRoute::GameRoute(Choice choice) : choice_(choice) {}

const char* GameRoute::GameButton() const {
    switch (choice_.type) {
        case GameType::VERSUS: return "Versus";
        case GameType::TRAINING: return "Training";
        case GameType::TOURNAMENT: break;
    }
    return "TournamentNew";
}

std::optional<float> GameRoute::Act(PlayContext& c) {
    Scene* active = Engine::Current().scenes().GetActiveScene();
    if (!active) return kLook;
    if (scene_.Get() != active) {
        scene_ = Ref<Scene>(active);
        step_ = tries_ = 0;
        shown_ = float(Time::unscaledTime);
        planned_.reset();
    }
    const std::string& name = active->name();
    if (name == "First" || name == "INTRO") return Intro(c);
    if (name == "MAIN") return MainMenu(c);
    if (name == "OPTION") return Options(c);
    if (name == "CHARACTER") return Characters(c);
    if (name == "COMPETITION" || name == "MISSION") return Competition(c);
    if (name == "PODIUM") return Podium(c);
    if (name == "ENDING" || name == "CREDIT") {
        // Watched for a moment, then skipped with a tap as a player who has seen enough.
        if (float(Time::unscaledTime) - shown_ > 1.f) c.Tap(ScreenMiddle(), kMenuAim);
        return kRead;
    }
    if (auto level = ParseEnum<Level>(name); level && StrategyTable::Plays(*level)) return Mission(c, c.see.gameplay());
    return kLook;  // the loading screen
}

float GameRoute::Intro(PlayContext& c) {
    if (float(Time::unscaledTime) - shown_ > 1.f) c.Tap(ScreenMiddle(), kMenuAim);
    return kRead;
}

float GameRoute::MainMenu(PlayContext& c) {
    if (over_) {
        finished_ = true;
        return kLook;
    }
    if (!modeSet_) return c.ClickFirst({"Options"}, kMenuAim) ? kRetrySeconds : kLook;
    // The warning before a new tournament replaces the stored one; a stored versus game is not continued.
    if (c.ClickFirst({"NewGamePopup/Continue", "NewGameVersusPopup/New"}, kMenuAim)) return kRead;
    if (step_ == 0 || float(Time::unscaledTime) - shown_ > kRetrySeconds * float(step_ + 1)) {
        if (c.ClickFirst({GameButton()}, kMenuAim)) ++step_;
    }
    return kRead;
}

float GameRoute::Options(PlayContext& c) {
    if (modeSet_) return c.ClickFirst({"Back"}, kMenuAim) ? kRetrySeconds : kLook;
    const std::string wanted = Localization::GetTranslation("Options/Difficulty_" + std::string(EnumName(choice_.mode)));
    const std::string* shown = c.see.LabelText("DifficultyValue");
    if (!shown) return kLook;
    if (*shown == wanted) {
        modeSet_ = true;
        return kRead;
    }
    if (++tries_ > kModeClicks) {
        Log::Warning("autoplay: the options screen never showed the mode \"" + wanted + "\"; playing the one shown");
        modeSet_ = true;
        return kRead;
    }
    c.ClickFirst({"DifficultyNext"}, kMenuAim);
    return kRead;
}

float GameRoute::Characters(PlayContext& c) {
    // Pick, validate; a versus game picks its second ninja the same way.
    const int picks = choice_.type == GameType::VERSUS ? 2 : 1;
    if (step_ >= 2 * picks) return kLook;
    if (step_ % 2 == 0) {
        const uint32_t id = step_ == 0 ? choice_.character : choice_.partner;
        const std::string cell = "Cell" + std::to_string(id);
        if (c.ClickFirst({cell.c_str()}, kMenuAim)) ++step_;
        else c.ClickFirst({"PageNext"}, kMenuAim);
        return kRead;
    }
    if (c.ClickFirst({"Validate"}, kMenuAim)) ++step_;
    return kRead;
}

std::optional<GameRoute::Pick> GameRoute::NextPick() const {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return std::nullopt;
    const int32_t player = gm->CurrentTurnPlayerId();
    for (const veka::Competition& comp : gm->Competitions()) {
        if (!comp.isActive() || !comp.isVisible()) continue;
        for (uint32_t m = 0; m < comp.VisibleMissionCount(); ++m) {
            const Pick pick{player, comp.id, m};
            if (!played_.count(pick)) return pick;
        }
    }
    return std::nullopt;
}

float GameRoute::Competition(PlayContext& c) {
    // First-visit explanations, taunts and the last chance's offer (declined) come first.
    if (c.ClickFirst({"TutorialDone", "TutorialNext", "ProvocationPopup/Close", "Close", "LastChancePopup/No"}, kMenuAim))
        return kRead;
    if (float(Time::unscaledTime) - shown_ < 1.f) return kLook;
    const auto pick = NextPick();
    if (!pick) {
        // Training has no podium: with every mission played, home.
        if (choice_.type == GameType::TRAINING) {
            over_ = true;
            c.ClickFirst({"Home"}, kMenuAim);
        }
        return kRead;
    }
    const std::string row = "Competition" + std::to_string(pick->competition) + "/Select";
    const std::string mission = "Mission" + std::to_string(pick->mission) + "/Select";
    const GameManager* gm = GameManager::Instance();
    const auto open = gm->GetCurrentCompetition();
    if (c.see.ElementRect("BodyMissions")) {
        // A competition's missions are shown: the wanted one's, or back to the list.
        if (!open || open->id != pick->competition) {
            c.ClickFirst({"Back"}, kMenuAim);
            return kRead;
        }
        if (c.ClickFirst({mission.c_str()}, kMenuAim)) {
            pending_ = true;
            return kRetrySeconds;
        }
        return kRead;
    }
    if (!c.ClickFirst({row.c_str()}, kMenuAim) && !c.ClickFirst({"CompetitionsDown"}, kMenuAim))
        c.ClickFirst({"CompetitionsUp"}, kMenuAim);
    return kRead;
}

std::optional<float> GameRoute::Mission(PlayContext& c, GameplayManager* gameplay) {
    if (pending_) {
        // The mission the loaded scene plays, as its title says.
        const GameManager* gm = GameManager::Instance();
        const auto competition = gm ? gm->GetCurrentCompetition() : std::nullopt;
        const auto mission = gm ? gm->GetCurrentMission() : std::nullopt;
        if (competition && mission)
            for (uint32_t m = 0; m < competition->missions.size(); ++m)
                if (competition->missions[m].id == mission->id) played_.insert(Pick{gm->CurrentTurnPlayerId(), competition->id, m});
        pending_ = false;
        ++launched_;
    }
    if (!gameplay) return kLook;
    if (gameplay->isEnding) {
        // The end panel: the podium when it is offered, else back to the competitions.
        c.ClickFirst({"PausePopup/Podium", "PausePopup/BackToCompetition"}, kMenuAim);
        return kRead;
    }
    if (gameplay->gameStarted() && dynamic_cast<PlaceholderGameplay*>(gameplay)) return Placeholder(c, *gameplay);
    return std::nullopt;
}

float GameRoute::Placeholder(PlayContext& c, GameplayManager& gameplay) {
    if (!gameplay.IsPaused()) return c.ClickFirst({"Pause"}, kMenuAim) ? kRead : kLook;
    if (!c.see.ElementRect("Chooser")) return kLook;
    const auto mission = gameplay.CurrentMission();
    const int32_t max = mission ? std::max(mission->maxScore, 0) : 0;
    if (!planned_) {
        // What this player would have done there: a skilled one wins more often, and with more points.
        const float skill = c.skill.skill();
        planned_ = c.random.Uniform() < 0.45f + 0.55f * skill ? EndingType::WIN : EndingType::LOSE;
        const float share = std::clamp(0.3f + 0.65f * skill + 0.08f * c.random.Normal(), 0.05f, 1.f);
        plannedScore_ = int32_t(std::lround(share * float(max)));
    }
    if (*planned_ == EndingType::LOSE) {
        if (step_ == 0 && c.ClickFirst({"Lose"}, kMenuAim)) step_ = 1;
        else if (step_ == 1) c.ClickFirst({"EndTrial"}, kMenuAim);
        return kRead;
    }
    const auto shown = c.see.Counter("ScoreValue");
    const int32_t step = std::max(1, static_cast<PlaceholderGameplay&>(gameplay).scoreStep);
    if (shown && *shown + step / 2 < plannedScore_ && c.ClickFirst({"ScoreMore"}, kMenuAim)) return kLook;
    if (shown && *shown - step / 2 > plannedScore_ && c.ClickFirst({"ScoreLess"}, kMenuAim)) return kLook;
    c.ClickFirst({"EndTrial"}, kMenuAim);
    return kRead;
}

float GameRoute::Podium(PlayContext& c) {
    over_ = true;
    if (float(Time::unscaledTime) - shown_ < 4.f) return kRead;
    // A winner watches the ending; otherwise a touch leads to the credits.
    if (!c.ClickFirst({"Movie"}, kMenuAim)) c.Tap({float(Screen::width) * 0.5f, float(Screen::height) * 0.2f}, kMenuAim);
    return 1.f;
}

}  // namespace veka
