/*
 * Builds the practice room from two data files, one for the interface layout and one for the
 * mission and its tuning. The level file is read into a plain struct for the current difficulty
 * mode, and its values are then copied into a GameplayManager that the buttons, clock, popups and
 * throwing range are all wired to. The manager is created before the layouts because the wiring
 * needs it as a target. The check function runs the same reader and the same lists of needed
 * elements without building the scene.
 */
#include "levels/practice/PracticeScene.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "kit/Layout.h"
#include "kit/LayoutFile.h"
#include "kit/SceneKit.h"
#include "levels/practice/PracticeExit.h"
#include "levels/shared/MissionSetup.h"
#include "levels/shared/MissionWiring.h"
#include "mission/MissionContext.h"
#include "mission/Chronometer.h"
#include "mission/Commentary.h"
#include "mission/CounterInterface.h"
#include "mission/Ending.h"
#include "mission/GameplayManager.h"
#include "mission/InterfaceManager.h"
#include "mission/Tutorial.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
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
#include "scenes/NavigationManager.h"
#include "services/SceneAudio.h"
#include "throwing/ContentValues.h"
#include "levels/shared/RangeScene.h"
#include "levels/shared/LevelPieces.h"

namespace veka {

namespace {

constexpr const char* kLayoutFile = "ui/practice.json";
constexpr const char* kLevelFile = "levels/practice.json";

constexpr LayoutNeed kRoomNeedsOwn[] = {
    {"GameInterface", ElementKind::box}, {"Clock", ElementKind::label}, {"Hits", ElementKind::label},
    {"Pause", ElementKind::button}, {"Hit", ElementKind::button}, {"Graze", ElementKind::button},
    {"Miss", ElementKind::button}, {"Bonus", ElementKind::button}, {"Win", ElementKind::button},
    {"Fatal", ElementKind::button}, {"LuckyCard", ElementKind::button}};
// Shared by the check and the build, so an element added to the list is demanded by both.
constexpr auto kRoomNeeds = WithPlayPanel(kRoomNeedsOwn);

// The result of the name lookup is cast straight to E, so `EnumNames<E>::names` must list the
// names in the order of the enumerator values.
template <class E>
E EnumOf(const ContentNode& node) {
    std::vector<std::string> names;
    for (std::string_view n : EnumNames<E>::names) names.emplace_back(n);
    return E(node.Enum(names));
}

/// The room's mission and tuning for one difficulty mode, from `data/levels/practice.json`.
struct PracticeData {
    Mission mission;
    ScoringRules rules;
    float time = 0.f;
    int32_t luckyCardBonus = 1;
    std::string tutorial;
    float bonusSeconds = 0.f;
    float remarkSeconds = 0.f;
    // Stays unset when the level file gives an empty name.
    std::optional<Level> leaveTo;
};

// Scoring rules, time and lucky card bonus depend on `mode`; the mission and the room values are
// the same for every mode.
PracticeData ReadPractice(const ContentNode& root, DifficultyMode mode) {
    PracticeData d;
    const ContentNode m = root["mission"];
    d.mission.id = m["id"].UInt();
    d.mission.name = m["name"].String();
    d.mission.type = EnumOf<MissionType>(m["type"]);
    for (const ContentNode& t : m["scoreType"].Items()) d.mission.scoreType.push_back(EnumOf<ScoreType>(t));
    d.mission.maxScore = m["maxScore"].Int(1, 1000000);
    d.mission.level = EnumOf<Level>(m["level"]);

    const ContentNode r = root["rules"];
    d.rules = MissionSetup::Rules(r, mode);
    d.time = ContentValues::Float(SceneKit::PerMode(r["time"], mode), 1.f, 3600.f);
    d.luckyCardBonus = SceneKit::PerMode(r["luckyCardBonus"], mode).Int(0, 1000);

    const ContentNode room = root["room"];
    d.tutorial = room["tutorial"].String();
    d.bonusSeconds = room["bonusSeconds"].Float();
    d.remarkSeconds = room["remarkSeconds"].Float();
    // The empty string is tested first because it means no level here and must not reach the enum
    // lookup.
    if (const std::string leave = room["leaveTo"].String(); !leave.empty()) d.leaveTo = EnumOf<Level>(room["leaveTo"]);
    return d;
}


// The cast is unchecked, so use it only in handlers registered with the gameplay manager as their
// target.
GameplayManager& Gameplay(Component& c) { return static_cast<GameplayManager&>(c); }

void WireControls(const Layout& ui, GameplayManager* gameplay, const PracticeData& data) {
    auto* hits = ui.Object("Hits")->AddComponent<CounterInterface>();
    hits->valueText = Ref<Text>(ui.Label("Hits"));
    Ref<CounterInterface> counter(hits);
    // The handler outlives this function, so it holds the counter by Ref and tests it before use.
    // The shown count goes up by one per click, after the hit has been reported.
    OnClick(ui.Button("Hit"), gameplay, [counter](Component& c, Vector3 at) {
        Gameplay(c).GoodHit(at);
        if (counter) counter->CurrentValue(counter->CurrentValue() + 1);
    });
    OnClick(ui.Button("Graze"), gameplay, [](Component& c, Vector3 at) { Gameplay(c).MinorMissed(at); });
    OnClick(ui.Button("Miss"), gameplay, [](Component& c, Vector3 at) { Gameplay(c).Missed(at); });
    Button* bonus = ui.Button("Bonus");
    if (Text* caption = bonus->GetComponentInChildren<Text>(true)) {
        char amount[16];
        // `%g` drops trailing zeros: 5.0 gives "5" and 2.5 gives "2.5".
        std::snprintf(amount, sizeof amount, "%g", double(data.bonusSeconds));
        caption->SetParameterValue("Seconds", amount);
    }
    // Copied out because `data` belongs to the caller and is gone by the time the button is
    // clicked.
    const float seconds = data.bonusSeconds;
    OnClick(bonus, gameplay, [seconds](Component& c, Vector3) { Gameplay(c).BonusTime(seconds); });
    OnClick(ui.Button("Win"), gameplay, [](Component& c, Vector3) { Gameplay(c).EndGame(EndingType::WIN); });
    OnClick(ui.Button("Fatal"), gameplay, [](Component& c, Vector3) { Gameplay(c).MajorMissed(); });
    // The six buttons are wired first and then switched off, so the layout must contain them even
    // when they are not shown. The clock, the hit count and Pause stay as they are.
    if (!PracticeControls::shown.value())
        for (const char* name : {"Hit", "Graze", "Miss", "Bonus", "Win", "Fatal"}) ui.Object(name)->SetActive(false);

    // The hidden lucky card, in a corner of the room.
    WireLuckyCard(ui, gameplay);
}

}  // namespace

void CheckPracticeLayout() {
    Layout::Check(kLayoutFile, "Room", kRoomNeeds);
    Layout::Check(kLayoutFile, "ResultSheet", kResultSheetNeeds);
    const ContentNode sheet = LayoutFile::Load(kLayoutFile)->root()["ResultSheet"];
    // The returned picture is ignored; the call is made for each grade so that the lookup itself
    // is exercised.
    for (ResultatType grade : kGrades) CommentatorPicture(sheet, grade);
    LevelPieces::CheckBounds(kLevelFile);
    const auto level = LayoutFile::Load(kLevelFile);
    // The data read is discarded, since reading is the check. Each mode gets its own pass because
    // a per-mode value can be wrong in one mode and right in another. The cast relies on the modes
    // being numbered from 0 without gaps.
    for (int32_t mode = 0; mode < EnumCount<DifficultyMode>(); ++mode) ReadPractice(level->root(), DifficultyMode(mode));
}

// Order matters here: the level data comes first, then the canvas and the manager, then the room
// layout whose elements the manager's fields refer to, and finally the popups and the range, which
// take the finished manager.
void BuildPracticeScene(Scene& scene) {
    Scene::BuildScope scope;
    const PracticeData data = ReadPractice(LayoutFile::Load(kLevelFile)->root(), MissionContext::Mode());
    AddSceneAudio();

    Canvas* canvas = SceneKit::MakeCanvas("Interface");
    GameObject* canvasObject = canvas->gameObject();
    auto* ui = canvasObject->AddComponent<InterfaceManager>();
    ui->canvas = Ref<Canvas>(canvas);
    ui->canvasScaler = Ref<CanvasScaler>(canvasObject->GetComponent<CanvasScaler>());
    ui->graphicRaycaster = Ref<GraphicRaycaster>(canvasObject->GetComponent<GraphicRaycaster>());
    Transform* root = canvasObject->transform();

    GameObject* controller = GameObject::Create("GameplayManager");
    auto* gameplay = controller->AddComponent<GameplayManager>();
    controller->AddComponent<NavigationManager>();
    gameplay->practiceMission = data.mission;
    gameplay->SetScoringRules(data.rules);
    gameplay->_textTutorial = data.tutorial;
    gameplay->luckyCardBonusValue = data.luckyCardBonus;
    gameplay->leaveLevel = data.leaveTo;
    auto* exit = controller->AddComponent<PracticeExit>();
    exit->gameplay = Ref<GameplayManager>(gameplay);
    // The listener is tied to the exit component and also tests its Ref, so a destroyed component
    // is not called.
    gameplay->onEnd.AddWiredListener(Ref<Object>(exit), [e = Ref<PracticeExit>(exit)] {
        if (e) e->OnMissionEnd();
    });

    const Layout room = Layout::Build(kLayoutFile, "Room", root, kRoomNeeds);
    gameplay->gameInterface = Ref<CanvasGroup>(room.Object("GameInterface")->AddComponent<CanvasGroup>());
    auto* chrono = room.Object("Clock")->AddComponent<Chronometer>();
    chrono->_time = data.time;
    chrono->decremental = true;
    chrono->chronoText = Ref<Text>(room.Label("Clock"));
    gameplay->chronometer = Ref<Chronometer>(chrono);
    // Running out of time ends the mission by the name "TIMEOUT", whereas the Win button passes an
    // `EndingType`.
    chrono->onEnd.AddWiredListener(Ref<Object>(gameplay), [g = Ref<GameplayManager>(gameplay)] {
        if (g) g->EndGame(std::string("TIMEOUT"));
    });
    WireControls(room, gameplay, data);
    gameplay->_commentary = Ref<Commentary>(WireCommentary(room, data.remarkSeconds));
    gameplay->_startTutorial = Ref<Tutorial>(WireTutorial(room, gameplay));

    PausePopup* pause = BuildPausePopup(*root, gameplay);
    gameplay->_pausePopup = Ref<Component>(pause);
    // The target is the popup rather than the gameplay manager, which is what makes this cast
    // valid.
    OnClick(room.Button("Pause"), pause, [](Component& c, Vector3) { static_cast<PausePopup&>(c).PauseDisplay(); });

    // Over the end panel's veil, beside its window.
    const Layout sheet = Layout::Build(kLayoutFile, "ResultSheet", root, kResultSheetNeeds);
    gameplay->_ending = Ref<Ending>(WireEnding(sheet));

    // The range itself: dummies on stands to throw at, the weapon choice and the gauges.
    BuildThrowingRange(scene, "levels/practice.json", *gameplay, *room.Object("GameInterface")->transform());
}

void RegisterPracticeScene(SceneManager& scenes) {
    // The mode and the level file are read inside the builder, so each build uses the mode current
    // at that moment, not the one at registration.
    scenes.Register(kPracticeSceneIndex, kPracticeSceneName, [](Scene& scene) { BuildPracticeScene(scene); });
}

}  // namespace veka
