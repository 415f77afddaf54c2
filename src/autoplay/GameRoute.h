#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "common/TournamentTypes.h"
#include "platform/core/Ref.h"

namespace veka {

class GameplayManager;
class PlayContext;
class Scene;

/// A whole game played through the menus as a person plays it: the introduction skipped, the mode set on
/// the options screen, the game started from the main menu, the ninjas picked, every mission of every
/// counted competition chosen in screen order and left by its end panel, then the podium, the ending and
/// the credits back to the main menu. Trials still being built are ended from their pause panel with a
/// result drawn from the skill. The missions themselves are played by the level strategies.
class GameRoute {
public:
    struct Choice {
        GameType type = GameType::TOURNAMENT;
        DifficultyMode mode = DifficultyMode::NINJA;
        /// The first human's ninja, and the second's in a versus game.
        uint32_t character = 0;
        uint32_t partner = 1;
    };

    explicit GameRoute(Choice choice);

    /// Looks at the scene shown and acts on it; the seconds until it looks again, or none when a mission
    /// is in play and its strategy plays it.
    std::optional<float> Act(PlayContext& context);

    /// The game is over (the podium reached, or every training mission played).
    bool gameOver() const { return over_; }
    /// The game is over and the main menu shows again.
    bool finished() const { return finished_; }
    /// Missions launched from the competition screen so far.
    int missionsLaunched() const { return launched_; }

private:
    struct Pick {
        int32_t player;
        uint32_t competition;
        uint32_t mission;  // its row in the competition's mission list
        auto operator<=>(const Pick&) const = default;
    };

    float Intro(PlayContext& c);
    float MainMenu(PlayContext& c);
    float Options(PlayContext& c);
    float Characters(PlayContext& c);
    float Competition(PlayContext& c);
    std::optional<float> Mission(PlayContext& c, GameplayManager* gameplay);
    float Placeholder(PlayContext& c, GameplayManager& gameplay);
    float Podium(PlayContext& c);
    /// The first mission in screen order the player whose turn it is has not played in this game.
    std::optional<Pick> NextPick() const;
    const char* GameButton() const;

    Choice choice_;
    bool modeSet_ = false;
    bool over_ = false;
    bool finished_ = false;
    int launched_ = 0;
    std::set<Pick> played_;
    bool pending_ = false;  // a mission was chosen on the competition screen

    // What the current screen has seen so far; forgotten when the scene changes.
    Ref<Scene> scene_;
    int step_ = 0;
    int tries_ = 0;
    float shown_ = 0.f;
    std::optional<EndingType> planned_;
    int32_t plannedScore_ = 0;
};

}  // namespace veka
