/*
 * Fills the mission selection screen from GameManager and hands the player's choices back to it.
 * Start builds the versus switch, the competition rows and the ranking, settles whose turn it is,
 * and then fills the mission rows if a competition is already chosen. A click on a competition
 * runs SelectCompetition, then SelectCurrentCompetition, which refills the mission rows and calls
 * their link. A change of player ends in the private SetCurrentPlayer overload, which repaints
 * scores, highlight and profile on rows that the Init methods have filled, so those must run
 * first.
 */
#include "menus/SelectMissionManager.h"

#include "common/PreferenceKeys.h"
#include "kit/OnOff.h"
#include "kit/ScrollbarIncrementer.h"
#include "menus/CellCompetition.h"
#include "menus/CellMission.h"
#include "menus/MenuMissionManager.h"
#include "menus/ProvocationManager.h"
#include "mission/Tutorial.h"
#include "persistence/SaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/services/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "popups/AbilityPopup.h"
#include "popups/LastChancePopup.h"
#include "scenes/LevelManager.h"
#include "services/DeepLink.h"
#include "services/SharingServiceManager.h"
#include "tournament/GameManager.h"
#include "tournament/Player.h"

namespace veka {

namespace {

// Versus and training each have their own flag and the other types share the default one, so
// hiding the tutorial for training leaves it showing for versus.
const char* TutorialKey(GameType type) {
    switch (type) {
        case GameType::VERSUS: return PreferenceKeys::DisplaySelectMissionTutorial_versus;
        case GameType::TRAINING: return PreferenceKeys::DisplaySelectMissionTutorial_training;
        default: return PreferenceKeys::DisplaySelectMissionTutorial;
    }
}

const char* TutorialText(GameType type) {
    switch (type) {
        case GameType::VERSUS: return "VERSUS_tutorial";
        case GameType::TRAINING: return "TRAINING_tutorial";
        default: return "COMPETITION_tutorial";
    }
}

// With no GameManager the type counts as TOURNAMENT, so the default tutorial flag is the one read
// or written.
GameType CurrentGameType() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->gameType : GameType::TOURNAMENT;
}

// An empty reference is ignored, so callers can pass optional scene objects without a test of
// their own.
void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.Get()) go->SetActive(shown);
}

}  // namespace

void SelectMissionManager::Awake() { SaveManager::SaveLoad::Save(); }

bool SelectMissionManager::DisplayTutorialCompetition() const {
    return PreferenceKeys::GetYesNo(TutorialKey(CurrentGameType()), true);
}

void SelectMissionManager::DisplayTutorialCompetition(bool value) {
    PreferenceKeys::SetYesNo(TutorialKey(CurrentGameType()), value);
}

void SelectMissionManager::Start() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // These three run before a player is set: SetNextPlayer searches the ids InitVersus stores,
    // and SetCurrentPlayer reads the row ids and visibility left by InitCompetition and
    // InitClassement.
    InitVersus();
    InitCompetition(gm->Competitions());
    InitClassement();
    // A turn id of -1 is taken as no turn yet and selects the first player; with any other value,
    // opening the screen moves on to the next player.
    if (gm->CurrentTurnPlayerId() == -1) SetFirstPlayer();
    else SetNextPlayer();
    // Comes after the turn is set, because InitMission takes its scores from the current player
    // and returns without filling a row when there is none.
    if (const auto competition = gm->GetCurrentCompetition()) {
        InitMission(competition->Missions());
        if (Text* title = _missionTitle.Get()) title->text = competition->Name();
    }

    if (Tutorial* tutorial = _tutorial.Get(); tutorial && DisplayTutorialCompetition()) {
        tutorial->descriptionTutorial = TutorialText(gm->gameType);
        tutorial->Play();
    }

    // Training stops here: sharing and the lucky card are off, and the end-of-tournament check,
    // the taunts and the share listener below are skipped.
    if (gm->gameType == GameType::TRAINING) {
        if (Button* share = _cellProfilDescription.shareButton.Get()) share->SetInteractable(false);
        _cellProfilDescription.ActiveLuckyCard(false);
        return;
    }
    FinishTournamentTest();
    if (ProvocationManager* taunts = ProvocationManager::Instance()) taunts->Init();
    gm->CurrentPlayerRevertAskUseLuckyCard();
    if (Button* share = _cellProfilDescription.shareButton.Get()) {
        // The listener holds a Ref and tests it on each click instead of relying on a raw `this`.
        Ref<SelectMissionManager> self(this);
        share->onClick.AddListener([self] {
            if (self) self->ShareRanking();
        });
    }
}

void SelectMissionManager::FinishTournamentTest() {
    GameManager* gm = GameManager::Instance();
    // Goes on only outside training and once AllPlayerAllPlayed holds. Then there are three
    // outcomes: no last chance left closes the tournament, a current player already in the last
    // chance gets its menu, and otherwise the popup appears.
    if (!gm || gm->gameType == GameType::TRAINING || !gm->AllPlayerAllPlayed()) return;
    if (!gm->CanUseLastChance()) DisplayEndTournament();
    else if (gm->CurrentPlayerIsInLastChance()) DisplayLastChanceMode();
    else DisplayLastChancePopup();
}

void SelectMissionManager::DisplayLastChanceMode() {
    if (MenuMissionManager* menu = _menuMissionManager.Get()) menu->DisplayLastChanceMenu();
}

void SelectMissionManager::DisplayEndTournament() {
    if (GameManager* gm = GameManager::Instance()) gm->DisplayEndTournament(LoadType::LOADING);
}

void SelectMissionManager::DisplayLastChancePopup() {
    if (LastChancePopup* popup = _lastChancePopup.Get()) popup->LastChanceDisplay();
}

// The competition list and its small podiums.

void SelectMissionManager::InitCompetition(const std::vector<Competition>& competitions) {
    GameManager* gm = GameManager::Instance();
    // Counts the rows really filled, which can differ from competitions.size(): an empty Ref skips
    // its competition, and competitions beyond the last row are not shown.
    int count = 0;
    for (size_t k = 0; k < _cellsCompetition.size(); ++k) {
        CellCompetition* row = _cellsCompetition[k].Get();
        if (!row) continue;
        // Row k shows competition k. With 8 rows and 5 competitions, rows 0 to 4 are filled, rows
        // 5 to 7 are hidden, and the scrollbar is told 5.
        if (k >= competitions.size()) {
            Show(row->parent, false);
            continue;
        }
        const Competition& c = competitions[k];
        Show(row->parent, true);
        if (Text* title = row->title.Get()) title->text = c.Name();
        if (Image* picture = row->profile_image.Get()) picture->sprite = c.Profile_picture();
        row->Id_competition(c.Id());
        row->Visible(c.isVisible());
        if (Button* select = row->profile_button.Get()) {
            // Earlier handlers are dropped first, so one click selects the competition once. A
            // competition that is not visible gets a disabled button and no new handler.
            select->onClick.RemoveAllListeners();
            select->SetInteractable(c.isVisible());
            if (c.isVisible()) {
                Ref<SelectMissionManager> self(this);
                // The id is copied for the listener, since `c` is only a reference into the
                // caller's list and a click comes later.
                const uint32_t id = c.Id();
                select->onClick.AddListener([self, id] {
                    if (self) self->SelectCompetition(id);
                });
            }
        }
        row->InitColor();
        const auto sorted = gm ? gm->GetPlayerListSort(c.Type()) : CellCompetition::PlayerList();
        // Results appear in the row only when the competition is visible and every player has
        // played it; otherwise the same sorted list goes to the background form.
        if (gm && gm->AllPlayerPlayedCompetition(c.Type()) && c.isVisible()) row->InitCompetitor(sorted);
        else row->InitBackgroundCompetitor(sorted);
        ++count;
    }
    if (ScrollbarIncrementer* pager = _scrollbar_competitions.Get()) pager->NbElement(float(count));
}

// The overall ranking.

void SelectMissionManager::InitClassement() {
    GameManager* gm = GameManager::Instance();
    // Until the ranking opens, its button is disabled, _cadenasRanking is shown and the rows stay
    // untouched. As `open` can be true only with a GameManager, the code after the return uses
    // `gm` without another test.
    const bool open = gm && gm->gameType != GameType::TRAINING && gm->AllPlayerPlayed();
    if (Button* ranking = _buttonRanking.Get()) ranking->SetInteractable(open);
    Show(_cadenasRanking, !open);
    if (!open) return;
    const auto sorted = gm->GetPlayerListSort();
    for (size_t k = 0; k < _cellsClassement.size(); ++k) {
        CellClassement& row = _cellsClassement[k];
        if (k >= sorted.size()) {
            Show(row.parent, false);
            continue;
        }
        Player& player = *sorted[k];
        // The rank is the place in the sorted list plus one, so index 0 gives rank 1, and two
        // players with equal totals still get different ranks. It is stored in the player itself,
        // then read back for the label.
        player.Rank(int32_t(k) + 1);
        // SetCurrentPlayer compares this id with the player's to choose the row to highlight.
        row.id = player.Id();
        Show(row.parent, true);
        if (Text* rank = row.rank.Get()) rank->text = std::to_string(player.Rank());
        if (Image* picture = row.profile_image.Get()) picture->sprite = gm->GetProfilePicture_rank(player.Id());
        if (Text* name = row.nameText.Get()) name->text = player.GetName();
        if (Text* score = row.score.Get()) score->SetParameterValue("Points", std::to_string(player.TotalScore()));
    }
}

// The current player.

void SelectMissionManager::SetFirstPlayer() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // SelectFirstPlayer picks the player in GameManager; the toggles then need their own ShowTurn
    // call, because the overload taking a Player does not touch them.
    if (const auto player = gm->SelectFirstPlayer()) {
        ShowTurn(player->Id());
        SetCurrentPlayer(*player);
    }
}

void SelectMissionManager::SetNextPlayer() {
    GameManager* gm = GameManager::Instance();
    const auto player = gm ? gm->SelectNextPlayer() : nullptr;
    if (!player) return;
    // The next player is accepted only if a versus entry with a toggle carries his id. With
    // entries for ids 0 and 2, a next player with id 3 finds no match and SetFirstPlayer chooses
    // instead.
    bool matched = false;
    for (const CellTurnPlayerMission& entry : profilePlayersTurn) matched |= entry.toggle && entry.idPlayer == player->Id();
    if (!matched) {
        SetFirstPlayer();
        return;
    }
    ShowTurn(player->Id());
    SetCurrentPlayer(*player);
}

void SelectMissionManager::ShowTurn(uint32_t id) {
    for (const CellTurnPlayerMission& entry : profilePlayersTurn)
        if (Toggle* toggle = entry.toggle.Get()) toggle->SetIsOnWithoutNotify(entry.idPlayer == id);
}

void SelectMissionManager::SetCurrentPlayer(uint32_t id) {
    GameManager* gm = GameManager::Instance();
    // SelectPlayer makes `id` current in GameManager before anything is repainted; if it returns
    // no player, the toggles and rows stay as they were.
    const auto player = gm ? gm->SelectPlayer(id) : nullptr;
    if (!player) return;
    ShowTurn(id);
    SetCurrentPlayer(*player);
}

void SelectMissionManager::SetCurrentPlayer(const Player& player) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    for (const Ref<CellCompetition>& ref : _cellsCompetition) {
        // Only rows that are showing are asked for their competition, as InitCompetition hides
        // surplus rows without giving them an id.
        CellCompetition* row = ref.Get();
        const auto competition = row && row->parent && row->parent->activeSelf() ? gm->GetCompetition(row->Id_competition())
                                                                                 : std::nullopt;
        if (!competition) continue;
        row->SetScore(player.GetCompetitionScore(competition->Type()), competition->MaxScore());
        // Until all players have played the competition, InitCompetition has filled the row in its
        // background form, so no competitor is marked.
        if (gm->AllPlayerPlayedCompetition(competition->Type())) row->SelectCompetitor(player.Id());
    }
    // Each row is written, not just the chosen one, so the highlight of the previous player is
    // removed.
    for (CellClassement& row : _cellsClassement)
        if (Image* back = row.background_color.Get()) back->color = row.id == player.Id() ? row.selected_color : row.default_color;
    SetProfile(player);
    if (const auto competition = gm->GetCurrentCompetition()) {
        const bool training = gm->gameType == GameType::TRAINING;
        for (const Ref<CellMission>& ref : _cellsMission) {
            CellMission* row = ref.Get();
            // Hidden and locked rows keep what they show; only missions open to the player get a
            // score.
            if (!row || !row->_parent || !row->_parent->activeSelf() || row->locked()) continue;
            // A mission is looked up by competition type and id together, so the row's id has
            // meaning only within the current competition.
            const auto mission = gm->GetMission(competition->Type(), row->Id_mission());
            if (!mission) continue;
            // In training -1 is passed in place of a stored score, the same value InitMission
            // uses.
            row->SetScore(training ? -1 : player.GetMissionScore(mission->Type(), mission->Id()), mission->MaxScore());
        }
    }
}

void SelectMissionManager::SetProfile(const Player& player) {
    GameManager* gm = GameManager::Instance();
    if (gm) _cellProfilDescription.SetProfile(player, gm->GetPlayerCount(), gm->gameType);
}

void SelectMissionManager::RefreshCurrentPlayerInfo() {
    GameManager* gm = GameManager::Instance();
    // Repaints the profile alone; the scores in the rows and the ranking are left as they are.
    if (const auto player = gm ? gm->GetCurrentPlayer() : nullptr) SetProfile(*player);
}

// The versus switch.

void SelectMissionManager::InitVersus() {
    GameObject* group = versusProfileGroup.Get();
    if (!group) return;
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->gameType != GameType::VERSUS) {
        group->SetActive(false);
        return;
    }
    group->SetActive(true);
    const auto humans = gm->GetHumanPlayers();
    for (size_t k = 0; k < profilePlayersTurn.size(); ++k) {
        CellTurnPlayerMission& entry = profilePlayersTurn[k];
        Toggle* toggle = entry.toggle.Get();
        // Entry k belongs to human k: with 4 entries and 2 humans, toggles 0 and 1 show, while 2
        // and 3 are hidden and get neither id nor listeners.
        if (toggle) toggle->gameObject()->SetActive(k < humans.size());
        if (k >= humans.size()) continue;
        entry.idPlayer = humans[k]->Id();
        if (Image* picture = entry.profilePicture.Get()) picture->sprite = gm->GetProfilePicture_miniRank(entry.idPlayer);
        if (OnOff* onOff = entry.onOffBehaviour.Get()) {
            Ref<SelectMissionManager> self(this);
            Ref<Toggle> toggleRef(toggle);
            // Copied so that the listeners do not depend on `entry`, a reference into the vector.
            const uint32_t id = entry.idPlayer;
            onOff->isOn.AddListener([self, id] {
                if (self) self->SetCurrentPlayer(id);
            });
            // The player whose turn it is stays chosen: the switch is a choice between the players.
            onOff->isOff.AddListener([toggleRef, id] {
                GameManager* game = GameManager::Instance();
                // The id is compared as a signed number because CurrentTurnPlayerId can be -1, in
                // which case no toggle is forced back on.
                if (toggleRef && game && game->CurrentTurnPlayerId() == int32_t(id)) toggleRef->SetIsOnWithoutNotify(true);
            });
        }
    }
}

// The mission list.

void SelectMissionManager::InitMission(const std::vector<Mission>& missions) {
    GameManager* gm = GameManager::Instance();
    const auto player = gm ? gm->GetCurrentPlayer() : nullptr;
    // The scores belong to the current player, so without one the rows keep their former content.
    if (!player) return;
    const bool training = gm->gameType == GameType::TRAINING;
    for (size_t k = 0; k < _cellsMission.size(); ++k) {
        CellMission* row = _cellsMission[k].Get();
        if (!row) continue;
        if (k >= missions.size()) {
            row->SetActive(false);
            continue;
        }
        const Mission& m = missions[k];
        // A row used again by a later competition is shown here, as its event is not raised.
        Show(row->_parent, true);
        row->Id_mission(m.Id());
        row->Id_level(m.Level());
        if (Text* title = row->_title.Get()) title->text = m.Name();
        row->SetDifficulty(m.Difficulty(), gm->GetPictureMissionType(m.Type()));
        row->SetProfilPicture(m.Profile_picture(), !m.isVisible());
        // A mission that is not visible is given no score here, and SetProfilPicture above has
        // been told of its state.
        if (m.isVisible()) row->SetScore(training ? -1 : player->GetMissionScore(m.Type(), m.Id()), m.MaxScore());
    }
}

void SelectMissionManager::SetActiveMissions(bool value) {
    for (const Ref<CellMission>& row : _cellsMission)
        if (row) Show(row->_parent, value);
}

// Choosing.

void SelectMissionManager::SelectCompetition(uint32_t id) {
    GameManager* gm = GameManager::Instance();
    // If GameManager refuses the id, the screen stays on the competition list.
    if (!gm || !gm->SelectCompetition(id)) return;
    SelectCurrentCompetition();
}

void SelectMissionManager::SelectCurrentCompetition() {
    GameManager* gm = GameManager::Instance();
    const auto competition = gm ? gm->GetCurrentCompetition() : std::nullopt;
    if (!competition) return;
    // Rows and title are filled before the link is called, so the mission list opens with the new
    // competition's content.
    InitMission(competition->Missions());
    if (Text* title = _missionTitle.Get()) title->text = competition->Name();
    if (DeepLink* link = _linkMission.Get()) link->CallLink();

    const auto player = gm->GetCurrentPlayer();
    const auto character = gm->GetCurrentCharacterInfo();
    AbilityPopup* popup = _abilityPopup.Get();
    // By now the missions are filled and the link called, so a missing player, character or popup
    // costs only the notice.
    if (!player || !character || !popup) return;
    // At most one notice appears per choice. Each has a flag on the player that is set straight
    // after display, so it is not repeated while the flag stays set; a strength notice already
    // seen lets the weakness test run.
    if (gm->isPreferedMission() && !player->SeeForceMessage()) {
        popup->AbilityDisplay(character->Profile_picture_force(),
                              Localization::GetTranslation("Epreuves/StrengthNotice", {{"Discipline", character->Force_text()}}));
        gm->CurrentPlayerSeeForce(true);
    } else if (gm->isWeaknessMission() && !player->SeeWeakMessage()) {
        popup->AbilityDisplay(character->Profile_picture_weak(),
                              Localization::GetTranslation("Epreuves/WeaknessNotice", {{"Discipline", character->Weak_text()}}));
        gm->CurrentPlayerSeeWeak(true);
    }
}

void SelectMissionManager::BackToCompetition() {
    if (DeepLink* link = _linkCompetition.Get()) link->CallLink();
}

void SelectMissionManager::GoToMain() {
    if (LevelManager* loader = LevelManager::Instance()) loader->RunLevel(Level::MAIN, LoadType::NORMAL, false);
}

void SelectMissionManager::SetCurrentPlayerFinishTournament() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->GetCurrentPlayer()) return;
    // Mission ids are taken to run from 0: a competition with 3 visible missions gets 35 for ids
    // 0, 1 and 2. The reload then rebuilds the screen from these scores.
    for (const Competition& c : gm->Competitions())
        for (uint32_t id = 0; id < c.VisibleMissionCount(); ++id) gm->SetCurrentPlayerMissionScore(c.Type(), id, 35);
    if (LevelManager* loader = LevelManager::Instance()) loader->RunLevel(Level::COMPETITION, LoadType::NORMAL, true);
}

void SelectMissionManager::ShareRanking() {
    GameManager* gm = GameManager::Instance();
    const auto player = gm ? gm->GetCurrentPlayer() : nullptr;
    // The message needs the current player's total, so nothing is shared without one.
    if (!player) return;
    SharingServiceManager::SharingScreenshot("VEKA_Ranking_Screenshot",
                                             SharingServiceManager::ScoreMessage(player->TotalScore(), webAddress), {});
}

}  // namespace veka
