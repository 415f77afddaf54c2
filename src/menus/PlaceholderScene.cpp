#include "menus/PlaceholderScene.h"

#include <string>

#include <nlohmann/json.hpp>

#include "kit/Layout.h"
#include "kit/ToggleGroupCustom.h"
#include "menus/MenuScreen.h"
#include "menus/PlaceholderGameplay.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "popups/PausePopup.h"
#include "popups/PopupTemplates.h"
#include "scenes/NavigationManager.h"
#include "services/AudioManager.h"
#include "tournament/GameManager.h"
#include "common/LevelCatalog.h"
#include "tournament/TournamentContent.h"

namespace veka {

namespace {

constexpr const char* kFile = "ui/placeholder.json";
constexpr LayoutNeed kNeeds[] = {{"Background", ElementKind::image}, {"Title", ElementKind::label},
                                 {"Hint", ElementKind::label},       {"Pause", ElementKind::button}};
// Kept apart from kNeeds because the chooser is built from its own layout section, and for mission
// levels alone.
constexpr LayoutNeed kChooserNeeds[] = {{"Chooser", ElementKind::panel},    {"Win", ElementKind::toggle},
                                        {"Lose", ElementKind::toggle},      {"ScoreLess", ElementKind::button},
                                        {"ScoreValue", ElementKind::label}, {"ScoreMore", ElementKind::button},
                                        {"EndTrial", ElementKind::button}};

// Accepts an array of exactly two numbers: [120, -40] becomes x 120 and y -40. Any other shape is
// reported through Fail, which names the expected form.
Vector2 Pair(const ContentNode& node) {
    if (!node.json().is_array() || node.size() != 2) node.Fail("two numbers");
    return {node[0].Float(), node[1].Float()};
}

/// The pause panel's chooser of the result: shown beside the pause form, hidden in the end forms.
void BuildChooser(PausePopup& pause, PlaceholderGameplay& gameplay) {
    // Parenting the chooser to the pause panel makes it part of that panel.
    const Layout ui = Layout::Build(kFile, "EndChooser", pause.transform(), kChooserNeeds);
    const ContentNode settings = ui.Settings();
    // The layout moves both forms of the pause panel, the pause form to leave room for the chooser
    // beside it.
    pause.pauseForm.place = Pair(settings["pausePlace"]);
    pause.endForm.place = Pair(settings["endPlace"]);
    // The lower bound of 1 matters: a step of 0 would leave the less and more buttons without
    // effect. With 50, one click asks for a change of 50 points.
    gameplay.scoreStep = settings["scoreStep"].Int(1, 100000);
    gameplay.startShare = settings["startShare"].Float();
    gameplay.scoreText = Ref<Text>(ui.Label("ScoreValue"));
    gameplay.scoreLess = Ref<Component>(ui.Button("ScoreLess"));
    gameplay.scoreMore = Ref<Component>(ui.Button("ScoreMore"));

    Ref<PlaceholderGameplay> self(&gameplay);
    Ref<GameObject> chooser(ui.Object("Chooser"));
    // Decided anew each time the panel is displayed, since the same panel serves for the pause and
    // for the end of the mission.
    pause._onDisplay.AddWiredListener(Ref<Object>(&gameplay), [self, chooser] {
        if (chooser) chooser->SetActive(!self->isEnding);
    });

    auto* choice = ui.Object("Chooser")->AddComponent<ToggleGroupCustom>();
    // The positions here and in _eventsOnClick must agree: 0 is the win, 1 is the loss. The events
    // are resized to two before they are indexed.
    choice->_toggles = {Ref<Toggle>(ui.Toggle("Win")), Ref<Toggle>(ui.Toggle("Lose"))};
    choice->_eventsOnClick.resize(2);
    choice->_eventsOnClick[0].AddWiredListener(Ref<Object>(&gameplay), [self] { self->ChooseEnding(EndingType::WIN); });
    choice->_eventsOnClick[1].AddWiredListener(Ref<Object>(&gameplay), [self] { self->ChooseEnding(EndingType::LOSE); });
    // Comes after the toggles and their events are filled in, as it works on both lists.
    choice->BindToggles();
    // Set without notification so that ChooseEnding does not run during the build. The win shown
    // matches the controller's initial chosenEnding.
    ui.Toggle("Win")->SetIsOnWithoutNotify(true);
    ui.Toggle("Lose")->SetIsOnWithoutNotify(false);

    MenuScreen::OnClick(ui.Button("ScoreLess"), &gameplay, [self] { self->StepScore(-1); });
    MenuScreen::OnClick(ui.Button("ScoreMore"), &gameplay, [self] { self->StepScore(1); });
    MenuScreen::OnClick(ui.Button("EndTrial"), &gameplay, [self] { self->EndChosen(); });
}

}  // namespace

void CheckPlaceholderLayout() {
    Layout::Check(kFile, "Placeholder", kNeeds);
    Layout::Check(kFile, "EndChooser", kChooserNeeds);
    // Reads the settings with the same readers and bounds as BuildChooser and drops the values, so
    // a bad value is found at the check rather than when a mission level opens.
    const ContentNode settings = LayoutFile::Load(kFile)->root()["EndChooser"];
    Pair(settings["pausePlace"]);
    Pair(settings["endPlace"]);
    settings["scoreStep"].Int(1, 100000);
    settings["startShare"].Float();
}

void BuildPlaceholderScene(Scene&, Level level, AudioManager* audio) {
    const std::string name(EnumName(level));
    // Having a family in the catalog is what makes a level a mission here; the rest of the build
    // depends on it.
    const bool mission = LevelCatalog::FamilyOf(level).has_value();
    Canvas* canvas = MenuScreen::MakeInterface(name);
    GameObject* root = canvas->gameObject();
    const Layout ui = Layout::Build(kFile, "Placeholder", root->transform(), kNeeds);

    GameManager* gm = GameManager::Instance();
    const auto current = gm ? gm->GetCurrentMission() : std::nullopt;
    // The mission's own name is used when the current mission takes place on this level. With no
    // manager, no current mission or another level, the title falls back to the level's enum name.
    ui.Label("Title")->text = current && current->level == level ? current->Name() : name;
    // Leaves before the controller and pause panel exist, so the Pause button, which would have
    // nothing to open, is hidden.
    if (!mission) {
        ui.Object("Pause")->SetActive(false);
        ui.Object("Hint")->SetActive(false);
        return;
    }
    // The enum name doubles as the file name of the picture and of the ambiance, so renaming a
    // level value means renaming both.
    ui.Picture("Background")->sprite = "Pictures/Backgrounds/" + name;
    if (audio && audio->_ambianceSource) audio->_ambianceSource->SetClip("Ambiances/" + name);

    GameObject* controller = GameObject::Create("GameplayManager");
    auto* gameplay = controller->AddComponent<PlaceholderGameplay>();
    controller->AddComponent<NavigationManager>();
    // The link goes both ways: the panel is built with the controller, and the controller then
    // keeps the panel.
    PausePopup* pause = BuildPausePopup(*root->transform(), gameplay);
    gameplay->_pausePopup = Ref<Component>(pause);
    BuildChooser(*pause, *gameplay);
    Ref<PausePopup> pauseRef(pause);
    Ref<PlaceholderGameplay> self(gameplay);
    MenuScreen::OnClick(ui.Button("Pause"), pause, [pauseRef, self] {
        // The panel opens during running play alone: not before the start, not when already
        // paused, and not once the mission is ending.
        if (self && self->gameStarted() && !self->IsPaused() && !self->isEnding) pauseRef->PauseDisplay();
    });
}

}  // namespace veka
