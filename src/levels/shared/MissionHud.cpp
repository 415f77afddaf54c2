/*
 * Assembles the shuriken levels' play interface from one layout file and connects it to the
 * running mission. The canvas comes first, because both layout sections hang from its transform;
 * components are then attached to the laid-out elements and stored in the mission's own fields,
 * through which it reaches them during play. The functions after the interface read the game
 * manager for the current mode and mission, and load the level's ambiance.
 */
#include "levels/shared/MissionHud.h"
#include "common/KeyBindings.h"
#include "levels/shared/MissionWiring.h"

#include "kit/Layout.h"
#include "mission/Chronometer.h"
#include "mission/Commentary.h"
#include "mission/CounterInterface.h"
#include "mission/Ending.h"
#include "mission/GameplayManager.h"
#include "mission/InterfaceManager.h"
#include "mission/Tutorial.h"
#include "kit/SceneKit.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "popups/PausePopup.h"
#include "popups/PopupTemplates.h"
#include "powers/PowerGauge.h"
#include "powers/SpecialPower.h"
#include "services/AudioManager.h"
#include "services/SceneAudio.h"
#include "tournament/GameManager.h"

namespace veka {

namespace {

constexpr const char* kLayoutFile = "ui/mission.json";

// The names are a contract with the code below: `WirePower` builds "PowerIcon" and "Power2Charge"
// from a prefix, so renaming an element means changing the layout file, this table and the lookups
// together.
constexpr LayoutNeed kHudNeedsOwn[] = {
    {"GameInterface", ElementKind::box}, {"Clock", ElementKind::label}, {"Counter", ElementKind::label},
    {"Pause", ElementKind::button}, {"LuckyCard", ElementKind::button}, {"Power", ElementKind::button},
    {"PowerCharge", ElementKind::gauge}, {"PowerIcon", ElementKind::image}, {"Power2", ElementKind::button},
    {"Power2Charge", ElementKind::gauge}, {"Power2Icon", ElementKind::image}};
constexpr auto kHudNeeds = WithPlayPanel(kHudNeedsOwn);

// The target is held as a Ref and tested at every click, so `action` can take a plain reference.
// Unlike `OnClick`, it passes no screen position.
template <class T, class F>
void OnPress(Button* button, T* target, F action) {
    Ref<T> ref(target);
    button->onClick.AddWiredListener(Ref<Object>(target), [ref, action] {
        if (ref) action(*ref);
    });
}

// The name is a prefix: "Power2" leads to the button "Power2", the image "Power2Icon" and the
// gauge "Power2Charge". Without a power the button is switched off and no gauge is attached, so
// nothing listens for `key` on its behalf.
void WirePower(const Layout& ui, const std::string& name, SpecialPower* power, const std::string& picture, KeyCode key) {
    Button* button = ui.Button(name);
    if (!power) {
        button->gameObject()->SetActive(false);
        return;
    }
    Image* icon = ui.Picture(name + "Icon");
    icon->sprite = picture;
    auto* gauge = button->gameObject()->AddComponent<PowerGauge>();
    gauge->power = Ref<SpecialPower>(power);
    gauge->fill = Ref<Image>(ui.Gauge(name + "Charge"));
    gauge->button = Ref<Button>(button);
    gauge->key = key;
}

}  // namespace

// The order matters in two places: the "Hud" section must exist before anything is wired to it,
// and the tutorial text must be stored before the result sheet, which reads it back.
MissionHud MissionHud::Build(GameplayManager& mission, float seconds, float remarkSeconds, const std::string& tutorial,
                             const MissionPower& first, const MissionPower& second) {
    Canvas* canvas = SceneKit::MakeCanvas("Interface");
    GameObject* canvasObject = canvas->gameObject();
    auto* ui = canvasObject->AddComponent<InterfaceManager>();
    ui->canvas = Ref<Canvas>(canvas);
    ui->canvasScaler = Ref<CanvasScaler>(canvasObject->GetComponent<CanvasScaler>());
    ui->graphicRaycaster = Ref<GraphicRaycaster>(canvasObject->GetComponent<GraphicRaycaster>());
    Transform* root = canvasObject->transform();

    const Layout hud = Layout::Build(kLayoutFile, "Hud", root, kHudNeeds);
    mission.gameInterface = Ref<CanvasGroup>(hud.Object("GameInterface")->AddComponent<CanvasGroup>());
    auto* chrono = hud.Object("Clock")->AddComponent<Chronometer>();
    // With `decremental` set, `seconds` is the time left at the start rather than a limit to count
    // up to.
    chrono->_time = seconds;
    chrono->decremental = true;
    chrono->chronoText = Ref<Text>(hud.Label("Clock"));
    mission.chronometer = Ref<Chronometer>(chrono);
    chrono->onEnd.AddWiredListener(Ref<Object>(&mission), [g = Ref<GameplayManager>(&mission)] {
        if (g) g->EndGame(std::string("TIMEOUT"));
    });
    mission._textTutorial = tutorial;
    mission._commentary = Ref<Commentary>(WireCommentary(hud, remarkSeconds));
    mission._startTutorial = Ref<Tutorial>(WireTutorial(hud, &mission));
    // No result to store here: the function writes the mission's `luckyCardBonus` itself.
    WireLuckyCard(hud, &mission);
    WirePower(hud, "Power", first.power, first.picture, KeyBindings::Key(KeyBindings::Action::Power));
    WirePower(hud, "Power2", second.power, second.picture, KeyBindings::Key(KeyBindings::Action::SecondPower));

    auto* counter = hud.Object("Counter")->AddComponent<CounterInterface>();
    counter->valueText = Ref<Text>(hud.Label("Counter"));

    PausePopup* pause = BuildPausePopup(*root, &mission);
    mission._pausePopup = Ref<Component>(pause);
    OnPress(hud.Button("Pause"), pause, [](PausePopup& p) { p.PauseDisplay(); });

    const Layout sheet = Layout::Build(kLayoutFile, "ResultSheet", root, kResultSheetNeeds);
    // The tutorial's text also serves as the level suffix of the remarks. For a text "X", the
    // grade GOOD first looks for the term "GOOD_jim_X" and falls back on "GOOD_jim".
    mission._ending = Ref<Ending>(WireEnding(sheet, mission._textTutorial));
    // Both power buttons are returned even when hidden, so a caller must look at whether they are
    // active, not whether they are null.
    return {root, counter, hud.Object("Power"), hud.Object("Power2")};
}

// Uses the same file, section names and tables as `Build`; a section added there needs its line
// here, or its damage shows only when a level opens.
void MissionHud::Check() {
    Layout::Check(kLayoutFile, "Hud", kHudNeeds);
    Layout::Check(kLayoutFile, "ResultSheet", kResultSheetNeeds);
}

// Without a game manager, as in a scene opened on its own, the mode is NINJA.
DifficultyMode CurrentMode() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->difficultyType : DifficultyMode::NINJA;
}

// Empty when there is no game manager at all, or when no competition holds a mission on this
// level.
std::optional<Mission> MissionOfLevel(Level level) {
    const GameManager* gm = GameManager::Instance();
    // A scene opened on its own builds its controller in the same pass, before it wakes.
    if (!gm)
        if (GameObject* go = GameObject::Find("GameManager")) gm = go->GetComponent<GameManager>();
    if (!gm) return std::nullopt;
    // The current mission is tried first because several missions may share a level: if the second
    // of two is being played, the search below would return the first one it meets.
    if (auto current = gm->Current_mission(); current && current->level == level) return current;
    for (const Competition& competition : gm->Competitions())
        for (const Mission& mission : competition.missions)
            if (mission.level == level) return mission;
    return std::nullopt;
}

// The enumerator's name is the clip's file name, so renaming a level also moves its ambiance. The
// clip is only assigned here, not started.
void AddLevelAudio(Level level) {
    AudioManager* audio = AddSceneAudio();
    audio->_ambianceSource->clip = AudioClip::Load("Ambiances/" + std::string(EnumName(level)));
}

}  // namespace veka
