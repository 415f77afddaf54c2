/*
 * Builds the options screen from a JSON layout and connects its controls to the components that
 * change the settings. The check and the build read the same table of needed elements, so a layout
 * that passes the check offers what the build looks up. Value labels are refreshed through
 * localization: when a label rebuilds its text, a notifier hook supplies the current value.
 * Controllers sit on the canvas root and click handlers reach them through Ref handles. The lucky
 * card controller is made before the difficulty one, which keeps a reference to it.
 */
#include "menus/OptionScene.h"

#include "kit/ButtonGroup.h"
#include "menus/AccessibilityPage.h"
#include "kit/Layout.h"
#include "menus/CallbackNotification.h"
#include "menus/CloudFolderOption.h"
#include "menus/LuckyCardGesture.h"
#include "menus/LuckyCardNotice.h"
#include "menus/LuckyCardQuestionOption.h"
#include "menus/MenuScreen.h"
#include "menus/SoundOption.h"
#include "menus/DifficultyOption.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/NavigationManager.h"
#include "services/LanguageManager.h"
#include "tournament/GameManager.h"

namespace veka {

namespace {

constexpr const char* kFile = "ui/option.json";
// The names and kinds BuildOptionScene looks up through `ui`. A control added there needs its
// entry here too, or the check cannot notice that the layout lacks it.
constexpr LayoutNeed kNeeds[] = {
    {"Back", ElementKind::button},          {"LanguagePrevious", ElementKind::button},
    {"LanguageNext", ElementKind::button},  {"DifficultyPrevious", ElementKind::button},
    {"DifficultyValue", ElementKind::label}, {"DifficultyNext", ElementKind::button},
    {"LuckyCardLess", ElementKind::button}, {"LuckyCardValue", ElementKind::label},
    {"LuckyCardMore", ElementKind::button}, {"SoundValue", ElementKind::label},
    {"SoundOff", ElementKind::button},      {"SoundOn", ElementKind::button},
    {"AskLuckyCard", ElementKind::toggle},  {"CloudValue", ElementKind::label},
    {"Sheet", ElementKind::panel},          {"LuckyCardNotice", ElementKind::label}};

/// The notifier on `text`, with `hook` run while the text is built.
CallbackNotification* Notifier(Text* text, void (CallbackNotification::*hook)()) {
    // The notifier lives on the label's own object, while `hook` picks which value it writes, so
    // one class serves the lucky card, difficulty and sound labels.
    auto* notifier = text->gameObject()->AddComponent<CallbackNotification>();
    Ref<CallbackNotification> ref(notifier);
    text->onLocalize.AddWiredListener(Ref<Object>(notifier), [ref, hook] { ((*ref).*hook)(); });
    return notifier;
}

}  // namespace

// The accessibility page has its own check because BuildOptionScene also builds that page.
void CheckOptionLayout() {
    Layout::Check(kFile, "Options", kNeeds);
    CheckAccessibilityLayout();
}

void BuildOptionScene(Scene&, const std::vector<int32_t>& maxLuckyCard) {
    Canvas* canvas = MenuScreen::MakeInterface("Options");
    GameObject* root = canvas->gameObject();
    const Layout ui = Layout::Build(kFile, "Options", root->transform(), kNeeds);

    MenuScreen::OnClick(ui.Button("Back"), root->GetComponent<Canvas>(), [] { NavigationManager::DequeueNavigation(true); });

    auto* language = root->AddComponent<LanguageManager>();
    Ref<LanguageManager> lang(language);
    MenuScreen::OnClick(ui.Button("LanguagePrevious"), language, [lang] { lang->PrevLanguage(); });
    MenuScreen::OnClick(ui.Button("LanguageNext"), language, [lang] { lang->NextLanguage(); });

    auto* lucky = root->AddComponent<LuckyCardGesture>();
    // The gesture keeps the notifier of the very label that shows its count, tying the less and
    // more buttons to that text.
    lucky->luckuCardOption = Ref<CallbackNotification>(
        Notifier(ui.Label("LuckyCardValue"), &CallbackNotification::OnModifyLocalizationLuckyCard));
    Ref<LuckyCardGesture> luckyRef(lucky);
    MenuScreen::OnClick(ui.Button("LuckyCardLess"), lucky, [luckyRef] { luckyRef->DecrementLucyCard(); });
    MenuScreen::OnClick(ui.Button("LuckyCardMore"), lucky, [luckyRef] { luckyRef->IncrementLuckyCard(); });

    Text* modeText = ui.Label("DifficultyValue");
    Notifier(modeText, &CallbackNotification::OnModifyLocalizationDifficulty);
    auto* difficulty = root->AddComponent<DifficultyOption>();
    // The per-mode maximums and the lucky card gesture are handed over before any click can switch
    // the mode.
    difficulty->maxLuckyCard = maxLuckyCard;
    difficulty->luckyCardGesture = Ref<Component>(lucky);
    // The hook reads the mode from the controller: rebuilding the text is enough.
    difficulty->label = [mode = Ref<Text>(modeText)](const std::string&) {
        // The string argument goes unused, and a label that is gone is skipped.
        if (mode) mode->OnLocalize();
    };
    Ref<DifficultyOption> diff(difficulty);
    auto* notice = root->AddComponent<LuckyCardNotice>();
    notice->text = Ref<Text>(ui.Label("LuckyCardNotice"));
    // The notice starts hidden; a difficulty switch reports to it through `switched` below.
    notice->text->gameObject()->SetActive(false);
    // A switch that lowers the starting lucky cards says so.
    auto switched = [diff, n = Ref<LuckyCardNotice>(notice)](void (DifficultyOption::*step)()) {
        // The count must be read before the step, because the step can change it. If the manager
        // holds 5 cards and the new mode leaves 3, Report receives 5 while the manager already
        // says 3. Without a manager the earlier count is taken as 0.
        const GameManager* game = GameManager::Instance();
        const int32_t before = game ? game->NbLuckyCard() : 0;
        ((*diff).*step)();
        // Runs after the step, so the old count can be set against the new one.
        if (n) n->Report(before);
    };
    // Both arrows share `switched` and differ in the member function they pass, so neither can
    // change the mode without the report.
    MenuScreen::OnClick(ui.Button("DifficultyPrevious"), difficulty, [switched] { switched(&DifficultyOption::PrevDifficulty); });
    MenuScreen::OnClick(ui.Button("DifficultyNext"), difficulty, [switched] { switched(&DifficultyOption::NextDifficulty); });

    auto* sound = root->AddComponent<SoundOption>();
    auto* group = root->AddComponent<ButtonGroup>();
    // Order matters to whoever indexes the group: off is 0, on is 1.
    group->_buttons = {Ref<Button>(ui.Button("SoundOff")), Ref<Button>(ui.Button("SoundOn"))};
    sound->controls = Ref<ButtonGroup>(group);
    sound->text = Ref<CallbackNotification>(Notifier(ui.Label("SoundValue"), &CallbackNotification::OnModifyLocalizationSound));
    Ref<SoundOption> soundRef(sound);
    // Both buttons call the same Switch, which takes no argument, so the handler does not tell
    // which of the two was pressed.
    for (const char* name : {"SoundOff", "SoundOn"}) MenuScreen::OnClick(ui.Button(name), sound, [soundRef] { soundRef->Switch(); });

    auto* question = root->AddComponent<LuckyCardQuestionOption>();
    question->toggle = Ref<Toggle>(ui.Toggle("AskLuckyCard"));
    MenuScreen::ClickableCaption(ui.Toggle("AskLuckyCard"));
    Ref<LuckyCardQuestionOption> questionRef(question);
    // The listener receives the toggle's new state, so `ask` is passed on as it is rather than
    // read back from the toggle.
    question->toggle->onValueChanged.AddWiredListener(Ref<Object>(question), [questionRef](bool ask) { questionRef->SetAsk(ask); });

    Text* cloud = ui.Label("CloudValue");
    // Unlike the controllers on the root, this one is added to the label's object, and its text is
    // redone at each localization of that label.
    auto* folder = cloud->gameObject()->AddComponent<CloudFolderOption>();
    Ref<CloudFolderOption> folderRef(folder);
    cloud->onLocalize.AddWiredListener(Ref<Object>(folder), [folderRef] { folderRef->OnModifyLocalization(); });

    BuildAccessibilityPage(root->transform(), ui.Object("Sheet"));
}

}  // namespace veka
