#include "levels/practice/PracticeScene.h"

#include <string>

#include "popups/PausePopup.h"
#include "popups/PopupTemplates.h"
#include "mission/Chronometer.h"
#include "mission/Commentary.h"
#include "mission/CounterInterface.h"
#include "mission/Ending.h"
#include "mission/GameplayManager.h"
#include "mission/InterfaceManager.h"
#include "mission/LuckyCardHidden.h"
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
#include "scenes/NavigationManager.h"
#include "services/SceneAudio.h"
#include "throwing/ClickThrower.h"

namespace veka {

namespace {

const Color kPanel{0.1f, 0.12f, 0.16f, 0.92f};
const Color kPaper{0.93f, 0.88f, 0.76f, 1.f};
const Color kInk{0.15f, 0.1f, 0.08f, 1.f};
const Color kControl{0.62f, 0.16f, 0.12f, 1.f};
const Color kGold{0.95f, 0.78f, 0.2f, 1.f};

// The practice mission: scored on precision and speed, out of 1000.
Mission PracticeMission() {
    Mission m;
    m.id = 0;
    m.name = "Practice";
    m.type = MissionType::SHURIKEN;
    m.scoreType = {ScoreType::PRECISION, ScoreType::SPEED};
    m.maxScore = 1000;
    m.level = Level::OTAGE;
    return m;
}

GameObject* Box(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                Vector2 anchor = {0.5f, 0.5f}) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return go;
}

GameObject* Stretch(const std::string& name, Transform* parent) {
    GameObject* go = Box(name, parent, {0, 0}, {0, 0});
    go->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    return go;
}

Text* Label(const std::string& name, Transform* parent, Vector2 position, Vector2 size, int fontSize,
            Color color = kInk, const std::string& term = "") {
    auto* text = Box(name, parent, position, size)->AddComponent<Text>();
    text->fontSize = fontSize;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = color;
    if (!term.empty()) text->term = term;
    return text;
}

Image* Panel(const std::string& name, Transform* parent, Vector2 position, Vector2 size, Color color) {
    auto* image = Box(name, parent, position, size)->AddComponent<Image>();
    image->color = color;
    return image;
}

// A button whose click runs `action` while `target` lives.
template <class F>
Button* MakeButton(const std::string& name, Transform* parent, const std::string& caption, Vector2 position,
                   Component* target, F action, Vector2 anchor = {0.5f, 0.5f}) {
    GameObject* go = Box(name, parent, position, {300, 100}, anchor);
    auto* image = go->AddComponent<Image>();
    image->color = kControl;
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(image);
    auto* label = Stretch("Label", go->transform())->AddComponent<Text>();
    label->text = caption;
    label->fontSize = 40;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color::White();
    label->raycastTarget = false;
    Ref<Component> ref(target);
    Ref<RectTransform> rect(go->GetComponent<RectTransform>());
    button->onClick.AddWiredListener(Ref<Object>(target), [ref, rect, action] {
        const Vector2 at = rect ? rect->GetScreenRect().center() : Vector2(0, 0);
        action(*ref, Vector3(at, 0.f));
    });
    return button;
}

GameplayManager& Gameplay(Component& c) { return static_cast<GameplayManager&>(c); }

Commentary* BuildCommentary(Transform* canvas) {
    GameObject* root = Stretch("Commentary", canvas);
    auto* commentary = root->AddComponent<Commentary>();
    commentary->_duringDisplay = 1.5f;
    GameObject* frame = Box("Remark", root->transform(), {0, 0}, {560, 110}, {0, 0});
    frame->GetComponent<RectTransform>()->pivot = {0.5f, 0.f};
    commentary->_commentaryTransform = Ref<RectTransform>(frame->GetComponent<RectTransform>());
    auto* remark = Stretch("Text", frame->transform())->AddComponent<Text>();
    remark->fontSize = 64;
    remark->alignment = TextAnchor::MiddleCenter;
    remark->color = kGold;
    commentary->commentaryText = Ref<Text>(remark);
    frame->SetActive(false);
    GameObject* bonus = Box("BonusBox", frame->transform(), {0, 120}, {220, 80});
    bonus->AddComponent<Image>()->color = kPanel;
    auto* amount = Stretch("Amount", bonus->transform())->AddComponent<Text>();
    amount->fontSize = 48;
    amount->alignment = TextAnchor::MiddleCenter;
    amount->color = kGold;
    commentary->_commentaryBonusTransform = Ref<RectTransform>(bonus->GetComponent<RectTransform>());
    commentary->bonusText = Ref<Text>(amount);
    bonus->SetActive(false);
    Ref<GameObject> shown(frame);
    commentary->_onAppear.AddWiredListener(Ref<Object>(commentary), [shown] { if (shown) shown->SetActive(true); });
    commentary->_onDisappear.AddWiredListener(Ref<Object>(commentary), [shown] { if (shown) shown->SetActive(false); });
    return commentary;
}

Tutorial* BuildTutorial(Transform* canvas, GameplayManager* gameplay) {
    GameObject* root = Stretch("StartTutorial", canvas);
    root->AddComponent<Image>()->color = kPanel;
    auto* tutorial = root->AddComponent<Tutorial>();
    Panel("Sheet", root->transform(), {0, 40}, {1300, 620}, kPaper);
    tutorial->textTutorial = Ref<Text>(Label("Page", root->transform(), {0, 80}, {1200, 460}, 44));
    auto* icon = Panel("Discipline", root->transform(), {-560, 280}, {120, 120}, Color::White());
    tutorial->startIcone = Ref<Image>(icon);
    MakeButton("Previous", root->transform(), "<", {-450, -200}, tutorial,
               [](Component& c, Vector3) { static_cast<Tutorial&>(c).Previous(); });
    MakeButton("Next", root->transform(), ">", {450, -200}, tutorial,
               [](Component& c, Vector3) { static_cast<Tutorial&>(c).Next(); });
    Button* start = MakeButton("Start", root->transform(), "Start", {0, -200}, gameplay, [](Component& c, Vector3) {
        GameplayManager& g = Gameplay(c);
        if (g._startTutorial) g._startTutorial->Hide();
        g.PlayGame();
    });
    tutorial->startButtonToDisplay = Ref<GameObject>(start->gameObject());
    start->gameObject()->SetActive(false);
    Ref<GameObject> panel(root);
    tutorial->onHide.AddWiredListener(Ref<Object>(tutorial), [panel] { if (panel) panel->SetActive(false); });
    root->SetActive(false);
    return tutorial;
}

Ending* BuildEnding(Transform* canvas) {
    GameObject* root = Stretch("ResultSheet", canvas);
    auto* ending = root->AddComponent<Ending>();
    Transform* sheet = Panel("Sheet", root->transform(), {560, 0}, {640, 820}, kPaper)->gameObject()->transform();
    ending->titleText = Ref<Text>(Label("Title", sheet, {0, 330}, {600, 100}, 56));
    ending->_scoresText[ScoreType::PRECISION] = Ref<Text>(Label("Precision", sheet, {0, 180}, {400, 80}, 48));
    ending->_scoresText[ScoreType::SPEED] = Ref<Text>(Label("Speed", sheet, {0, 90}, {400, 80}, 48));
    ending->_scoresText[ScoreType::STRENGTH] = Ref<Text>(Label("Strength", sheet, {0, 0}, {400, 80}, 48));
    ending->totalText = Ref<Text>(Label("Total", sheet, {0, -100}, {600, 90}, 56, kControl, "Resultat/Total"));
    ending->_jim = Ref<Image>(Panel("Jim", sheet, {-180, -270}, {200, 200}, Color::White()));
    ending->jimText = Ref<Text>(Label("Remark", sheet, {110, -270}, {380, 200}, 34));
    for (ResultatType grade : {ResultatType::TIMEOUT, ResultatType::VERYBAD, ResultatType::BAD, ResultatType::NORMAL,
                               ResultatType::GOOD, ResultatType::VERYGOOD}) {
        const std::string name(EnumName(grade));
        ending->_jimTexts[grade] = name + "_jim";
        ending->_jimSprites[grade] = "Resultat/Jim_" + name;
    }
    // Only three titles are authored: the grades share them.
    ending->_titleTexts = {{ResultatType::TIMEOUT, "BAD_title"},    {ResultatType::VERYBAD, "BAD_title"},
                           {ResultatType::BAD, "BAD_title"},        {ResultatType::NORMAL, "GOOD_title"},
                           {ResultatType::GOOD, "GOOD_title"},      {ResultatType::VERYGOOD, "VERYGOOD_title"}};
    Ref<GameObject> shown(root);
    ending->_onPlay.AddWiredListener(Ref<Object>(ending), [shown] { if (shown) shown->SetActive(true); });
    root->SetActive(false);
    return ending;
}

}  // namespace

void BuildPracticeScene(Scene& scene) {
    Scene::BuildScope scope;
    AddSceneAudio();

    GameObject* canvasObject = GameObject::Create("Interface");
    canvasObject->AddComponent<RectTransform>();
    auto* canvas = canvasObject->AddComponent<Canvas>();
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = 0.5f;
    auto* raycaster = canvasObject->AddComponent<GraphicRaycaster>();
    auto* ui = canvasObject->AddComponent<InterfaceManager>();
    ui->canvas = Ref<Canvas>(canvas);
    ui->canvasScaler = Ref<CanvasScaler>(scaler);
    ui->graphicRaycaster = Ref<GraphicRaycaster>(raycaster);
    Transform* root = canvasObject->transform();

    GameObject* controller = GameObject::Create("GameplayManager");
    auto* gameplay = controller->AddComponent<GameplayManager>();
    controller->AddComponent<NavigationManager>();
    gameplay->practiceMission = PracticeMission();
    gameplay->SetScoringRules({30.f, 15.f, 10.f, 2.f, 5.f});
    gameplay->_textTutorial = "Practice";

    // The in-mission interface: clock, counter and the practice controls.
    GameObject* hud = Stretch("GameInterface", root);
    gameplay->gameInterface = Ref<CanvasGroup>(hud->AddComponent<CanvasGroup>());
    auto* chrono = Box("Chronometer", hud->transform(), {0, -70}, {360, 100}, {0.5f, 1.f})->AddComponent<Chronometer>();
    chrono->_time = 60.f;
    chrono->decremental = true;
    auto* clockText = chrono->gameObject()->AddComponent<Text>();
    clockText->fontSize = 72;
    clockText->alignment = TextAnchor::MiddleCenter;
    clockText->color = Color::White();
    chrono->chronoText = Ref<Text>(clockText);
    gameplay->chronometer = Ref<Chronometer>(chrono);
    chrono->onEnd.AddWiredListener(Ref<Object>(gameplay), [g = Ref<GameplayManager>(gameplay)] {
        if (g) g->EndGame(std::string("TIMEOUT"));
    });

    auto* hits = Box("Hits", hud->transform(), {-200, -70}, {300, 90}, {1.f, 1.f})->AddComponent<CounterInterface>();
    auto* hitsText = hits->gameObject()->AddComponent<Text>();
    hitsText->fontSize = 56;
    hitsText->alignment = TextAnchor::MiddleCenter;
    hitsText->color = Color::White();
    hits->valueText = Ref<Text>(hitsText);
    Ref<CounterInterface> counter(hits);

    MakeButton("Hit", hud->transform(), "Hit", {-480, 90}, gameplay, [counter](Component& c, Vector3 at) {
        Gameplay(c).GoodHit(at);
        if (counter) counter->CurrentValue(counter->CurrentValue() + 1);
    }, {0.5f, 0.f});
    MakeButton("Graze", hud->transform(), "Graze", {-160, 90}, gameplay,
               [](Component& c, Vector3 at) { Gameplay(c).MinorMissed(at); }, {0.5f, 0.f});
    MakeButton("Miss", hud->transform(), "Miss", {160, 90}, gameplay,
               [](Component& c, Vector3 at) { Gameplay(c).Missed(at); }, {0.5f, 0.f});
    MakeButton("Bonus", hud->transform(), "+5 s", {480, 90}, gameplay,
               [](Component& c, Vector3) { Gameplay(c).BonusTime(5.f); }, {0.5f, 0.f});
    MakeButton("Win", hud->transform(), "Finish", {-160, 210}, gameplay,
               [](Component& c, Vector3) { Gameplay(c).EndGame(EndingType::WIN); }, {0.5f, 0.f});
    MakeButton("Fatal", hud->transform(), "Fatal", {160, 210}, gameplay,
               [](Component& c, Vector3) { Gameplay(c).MajorMissed(); }, {0.5f, 0.f});

    // The hidden lucky card, in a corner of the room.
    Button* card = MakeButton("LuckyCard", hud->transform(), "", {-200, 200}, gameplay, [](Component&, Vector3) {},
                              {1.f, 0.f});
    auto* hidden = card->gameObject()->AddComponent<LuckyCardHidden>();
    hidden->gameplayManager = Ref<GameplayManager>(gameplay);
    hidden->textValue = Ref<Text>(card->GetComponentInChildren<Text>(true));
    card->onClick.AddWiredListener(Ref<Object>(hidden), [h = Ref<LuckyCardHidden>(hidden)] {
        if (!h) return;
        h->Discovered();
        h->gameObject()->SetActive(false);
    });
    gameplay->luckyCardBonus = Ref<LuckyCardHidden>(hidden);

    gameplay->_commentary = Ref<Commentary>(BuildCommentary(root));
    gameplay->_ending = Ref<Ending>(BuildEnding(root));
    gameplay->_startTutorial = Ref<Tutorial>(BuildTutorial(root, gameplay));

    PausePopup* pause = BuildPausePopup(*root, gameplay);
    gameplay->_pausePopup = Ref<Component>(pause);
    MakeButton("Pause", hud->transform(), "II", {180, -70}, pause,
               [](Component& c, Vector3) { static_cast<PausePopup&>(c).PauseDisplay(); }, {0.f, 1.f});

    AddClickThrow(scene, "levels/practice.json");
}

void RegisterPracticeScene(SceneManager& scenes) {
    scenes.Register(kPracticeSceneIndex, kPracticeSceneName, [](Scene& scene) { BuildPracticeScene(scene); });
}

}  // namespace veka
