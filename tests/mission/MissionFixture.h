#pragma once
#include <cstdint>
#include <string>

#include "popups/PausePopup.h"
#include "popups/Popup.h"
#include "mission/Chronometer.h"
#include "mission/Commentary.h"
#include "mission/Ending.h"
#include "mission/GameplayManager.h"
#include "mission/LuckyCardHidden.h"
#include "mission/MissionServices.h"
#include "levels/practice/PracticeScene.h"
#include "mission/Tutorial.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/HeadlessFixture.h"
#include "tournament/GameManager.h"
#include "tournament/TournamentContent.h"

namespace veka::test {

/// The practice room as a mission scene, optionally inside a tournament started from a menu scene.
class MissionFixture : public HeadlessFixture {
protected:
    static constexpr int kMenuScene = 0;

    MissionFixture() {
        Localization::LoadLanguages();
        Localization::SetCurrentLanguage("en");
        AnimationSystem::Install(*engine);
        Popup::RegisterAnimationEvents();
        engine->scenes().Register(kMenuScene, "menu", [](Scene&) {});
        RegisterPracticeScene(engine->scenes());
    }

    /// A tournament of `human` against every other character, at mission `missionId` of the competition.
    void StartTournament(uint32_t human, uint32_t competition = 0, uint32_t missionId = 0,
                         GameType type = GameType::TOURNAMENT) {
        static const TournamentContent content = TournamentContent::Load();
        engine->scenes().LoadScene(kMenuScene);
        game = GameObject::Create("GameManager")->AddComponent<GameManager>();
        game->ApplyContent(content);
        game->gameType = type;
        game->ResetStartGame();
        game->AddPlayer(human, PlayerType::HUMAN);
        for (const Character& c : content.characters)
            if (c.id != human) game->AddPlayer(c.id, PlayerType::BOT);
        game->SelectFirstPlayer();
        game->SelectCompetition(competition);
        game->RunMission(missionId);
    }

    /// Loads the practice room; its objects start at the next frame.
    void LoadPractice() {
        PracticeControls::shown = true;  // the maintainers' scoring buttons stand in for throws
        engine->scenes().LoadScene(kPracticeSceneIndex);
        gameplay = GameplayManager::Current();
        ASSERT_NE(gameplay, nullptr);
    }

    /// Loads the room and begins play (through the start tutorial when it is shown).
    void StartPlay() {
        LoadPractice();
        Step();
        if (!gameplay->gameStarted()) gameplay->PlayGame();
    }

    PausePopup* Pause() const { return dynamic_cast<PausePopup*>(gameplay->_pausePopup.Get()); }
    /// The live record of the human whose turn it is (clones drop a pending lucky-card agreement).
    std::shared_ptr<Player> Human() const {
        auto clone = game ? game->GetCurrentPlayer() : nullptr;
        return clone ? game->GetPlayer(clone->Id()) : nullptr;
    }
    int32_t Score(ScoreType type) const {
        const int32_t* v = gameplay->scores().Find(type);
        return v ? *v : -1;
    }

    GameManager* game = nullptr;
    GameplayManager* gameplay = nullptr;
};

}  // namespace veka::test
