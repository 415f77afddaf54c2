#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/Competition.h"
#include "menus/CellClassement.h"
#include "menus/CellProfilDescription.h"
#include "menus/CellTurnPlayerMission.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "popups/LastChanceMenu.h"

namespace veka {

class AbilityPopup;
class Button;
class CellCompetition;
class CellMission;
class DeepLink;
class GameObject;
class LastChancePopup;
class MenuMissionManager;
class Player;
class ScrollbarIncrementer;
class Text;
class Tutorial;

/// The hub of a game: the competitions, the chosen competition's missions, the current player's profile,
/// the overall ranking and the versus switch; it starts missions, offers the last chance and closes the
/// tournament towards the podium. Everything it shows comes from the tournament controller.
class SelectMissionManager : public Component, public LastChanceMenu {
public:
    /// Raised to show the competition list and the mission list.
    Ref<DeepLink> _linkCompetition;
    Ref<DeepLink> _linkMission;
    Ref<Tutorial> _tutorial;
    Ref<MenuMissionManager> _menuMissionManager;
    Ref<AbilityPopup> _abilityPopup;
    Ref<LastChancePopup> _lastChancePopup;
    /// Opens the overall ranking; usable only once the ranking means something.
    Ref<Button> _buttonRanking;
    Ref<GameObject> _cadenasRanking;
    std::vector<Ref<CellCompetition>> _cellsCompetition;
    std::vector<Ref<CellMission>> _cellsMission;
    std::vector<CellClassement> _cellsClassement;
    CellProfilDescription _cellProfilDescription;
    Ref<GameObject> versusProfileGroup;
    std::vector<CellTurnPlayerMission> profilePlayersTurn;
    Ref<ScrollbarIncrementer> _scrollbar_competitions;
    /// The mission list's title: it names the chosen competition.
    Ref<Text> _missionTitle;
    /// Appended to the shared ranking message.
    std::string webAddress;

    SelectMissionManager() { DisableFrameHooks(); }

    /// Writes the save as the screen opens.
    void Awake() override;
    void Start() override;

    void SelectCompetition(uint32_t id);
    void SelectCurrentCompetition();
    void BackToCompetition();
    /// Makes human `id` current (versus switch).
    void SetCurrentPlayer(uint32_t id);
    void RefreshCurrentPlayerInfo();
    void SetActiveMissions(bool value);
    void DisplayLastChancePopup();
    void DisplayLastChanceMode() override;
    void DisplayEndTournament() override;
    void GoToMain();
    /// Test operation: every mission of the current player scores 35, and the screen opens again.
    void SetCurrentPlayerFinishTournament();
    /// The profile's share control: a screenshot of the ranking with the current player's total.
    void ShareRanking();

    /// The first-visit explanation of this game type is still to be shown.
    bool DisplayTutorialCompetition() const;
    void DisplayTutorialCompetition(bool value);

private:
    void InitVersus();
    void InitCompetition(const std::vector<Competition>& competitions);
    void InitClassement();
    void InitMission(const std::vector<Mission>& missions);
    void SetFirstPlayer();
    void SetNextPlayer();
    void SetCurrentPlayer(const Player& player);
    void SetProfile(const Player& player);
    void FinishTournamentTest();
    /// Switches on the versus entries of `id` and off the others, without their events.
    void ShowTurn(uint32_t id);
};

}  // namespace veka
