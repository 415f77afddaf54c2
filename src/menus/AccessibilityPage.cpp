/*
 * Turns a table of settings into option rows and pages through four sheets, the general one and
 * three built here. The builder makes the elements, fills the component's lists and wires each
 * control to NextPage or Step by row index, so the order of the table, of the value labels and of
 * the captured indices must agree. A step writes the setting at once, then redraws its label,
 * reapplies the volumes or reloads the scene, depending on the setting's reach. Each page past the
 * general one stands as one entry on the navigation stack, and a per-engine page number survives
 * the reload so that Start can restore both page and stack.
 */
#include "menus/AccessibilityPage.h"

#include <iterator>

#include "common/AccessibilitySettings.h"
#include "common/KeyBindings.h"
#include "kit/Layout.h"
#include "kit/LayoutFile.h"
#include "kit/Theme.h"
#include "menus/KeyRemapPage.h"
#include "menus/MenuScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PerEngine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/NavigationManager.h"
#include "services/AudioManager.h"

namespace veka {

namespace {

using A = AccessibilitySettings;

constexpr const char* kFile = "ui/option.json";
constexpr const char* kSection = "Accessibility";

/// The page to open on when the screen is built again for a new look.
PerEngine<size_t> reopenOnPage(0);

// The order fixes the page numbers: the general sheet is 0 and these follow as 1 to 3, so each
// control in the next list must sit at the index of the page that shows it.
constexpr const char* kSheets[] = {"AccessSheet", "SoundSheet", "KeysSheet"};
/// The control on each page leading to the next, the general page's first.
constexpr const char* kNextControls[] = {"ShowAccessibility", "ShowSound", "ShowKeys", "ShowGeneral"};

std::vector<int> Choices(auto const& array) { return std::vector<int>(array.begin(), array.end()); }

/// Each setting's previous, value and next elements, then each action's key control: named once.
const std::vector<std::string>& RowNames() {
    // Kept static because Needs hands out c_str() pointers into these strings, which must stay
    // valid after it returns.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> made;
        for (const auto& s : AccessibilityPage::Settings())
            for (const char* part : {"Previous", "Value", "Next"}) made.push_back(std::string(s.name) + part);
        for (size_t i = 0; i < KeyBindings::kActions; ++i)
            made.push_back(std::string(KeyBindings::Name(KeyBindings::Action(i))) + "Key");
        return made;
    }();
    return names;
}

std::vector<LayoutNeed> Needs() {
    std::vector<LayoutNeed> needs;
    for (const char* control : kNextControls) needs.push_back({control, ElementKind::button});
    for (const char* sheet : kSheets) needs.push_back({sheet, ElementKind::panel});
    const size_t settingRows = 3 * AccessibilityPage::Settings().size();
    const auto& names = RowNames();
    // Settings take three names each, so within that part index 1 of every triple is the value
    // label: index 4 is "TextSizeValue". The bound on settingRows keeps key names, which come one
    // per action, from being taken for labels.
    for (size_t i = 0; i < names.size(); ++i)
        needs.push_back({names[i].c_str(), i < settingRows && i % 3 == 1 ? ElementKind::label : ElementKind::button});
    needs.push_back({"KeyStatus", ElementKind::label});
    return needs;
}

}  // namespace

const std::vector<AccessibilityPage::Setting>& AccessibilityPage::Settings() {
    static const std::vector<Setting> settings = {
        {"ColourVision", {0, 1, 2}, [] { return int(A::colourVision()); },
         [](int v) { A::SetColourVision(A::ColourVision(v)); }, "Options/ColourVision_", Setting::Reach::Theme},
        {"TextSize", {0, 1, 2}, [] { return int(A::textSize()); }, [](int v) { A::SetTextSize(A::TextSize(v)); },
         "Options/TextSize_", Setting::Reach::Theme},
        {"GameSpeed", Choices(A::kGameSpeeds), [] { return A::gameSpeed(); }, [](int v) { A::SetGameSpeed(v); },
         "Options/GameSpeed_", Setting::Reach::None},
        {"AssistedAim", Choices(A::kAimCones), [] { return A::assistedAim(); }, [](int v) { A::SetAssistedAim(v); },
         "Options/AssistedAim_", Setting::Reach::None},
        {"TapToThrow", {0, 1}, [] { return int(A::tapToThrow()); }, [](int v) { A::SetTapToThrow(v == 1); }, "",
         Setting::Reach::None},
        {"ReducedMotion", {0, 1}, [] { return int(A::reducedMotion()); }, [](int v) { A::SetReducedMotion(v == 1); }, "",
         Setting::Reach::None},
        {"HoldFreeBow", {0, 1}, [] { return int(A::holdFreeBow()); }, [](int v) { A::SetHoldFreeBow(v == 1); }, "",
         Setting::Reach::None},
        {"EasySlash", {0, 1}, [] { return int(A::easySlash()); }, [](int v) { A::SetEasySlash(v == 1); }, "",
         Setting::Reach::None},
        {"EffectsVolume", Choices(A::kVolumes), [] { return A::volume(A::Channel::Effects); },
         [](int v) { A::SetVolume(A::Channel::Effects, v); }, "Options/Volume_", Setting::Reach::Sound},
        {"VoiceVolume", Choices(A::kVolumes), [] { return A::volume(A::Channel::Voice); },
         [](int v) { A::SetVolume(A::Channel::Voice, v); }, "Options/Volume_", Setting::Reach::Sound},
        {"MusicVolume", Choices(A::kVolumes), [] { return A::volume(A::Channel::Music); },
         [](int v) { A::SetVolume(A::Channel::Music, v); }, "Options/Volume_", Setting::Reach::Sound},
    };
    return settings;
}

// An empty prefix marks an Off/On pair; otherwise the stored number completes the term, so a text
// size of 2 gives "Options/TextSize_2". The row is not checked here and must be a valid index into
// Settings().
std::string AccessibilityPage::ChoiceTerm(size_t row) {
    const Setting& s = Settings()[row];
    const int value = s.read();
    if (!*s.termPrefix) return value == 1 ? "Options/On" : "Options/Off";
    return s.termPrefix + std::to_string(value);
}

void AccessibilityPage::Start() {
    for (size_t row = 0; row < values.size(); ++row) ShowValue(row);
    const size_t reopen = reopenOnPage.value();
    // Cleared as soon as it is read, so that only the rebuild that asked for it reopens on that
    // page and a later visit starts on the general one.
    reopenOnPage.value() = 0;
    // One stack entry per page past the general one, as if the player had walked there: reopening
    // on page 2 pushes two, and Back then goes through page 1 to page 0.
    for (size_t i = 0; i < reopen; ++i) EnqueueNavigation();
    ShowPage(reopen);
}

void AccessibilityPage::NextPage() {
    // With four sheets, page 3 leads to (3 + 1) % 4 = 0. Arriving at 0 drops this page's stack
    // entries instead of adding one, since the general page holds none.
    const size_t next = sheets.empty() ? 0 : (page_ + 1) % sheets.size();
    if (next == 0) LeaveStack();
    else EnqueueNavigation();
    ShowPage(next);
}

void AccessibilityPage::EnqueueNavigation() { NavigationManager::EnqueueNavigation(this); }

void AccessibilityPage::DequeueNavigation() { ShowPage(page_ > 0 ? page_ - 1 : 0); }

// Removes entries only while this page is on top, so whatever lies beneath it on the stack is left
// alone.
void AccessibilityPage::LeaveStack() {
    while (NavigationManager::Top() == this) NavigationManager::DequeueNavigation(false);
}

void AccessibilityPage::ShowPage(size_t index) {
    // An index past the end falls back to the general page, which also covers a stored page number
    // that no longer fits.
    page_ = index < sheets.size() ? index : 0;
    for (size_t i = 0; i < sheets.size(); ++i)
        if (GameObject* sheet = sheets[i].Get()) sheet->SetActive(i == page_);
    for (size_t i = 0; i < nextControls.size(); ++i)
        if (GameObject* control = nextControls[i].Get()) control->SetActive(i == page_);
}

// Needs a valid row with at least one choice, because the number of choices is the divisor when
// wrapping.
void AccessibilityPage::Step(size_t row, int delta) {
    const Setting& s = Settings()[row];
    const int count = int(s.choices.size());
    // A stored value that matches none of the choices counts as the first one, so stepping still
    // lands on a listed choice.
    int at = 0;
    for (int i = 0; i < count; ++i)
        if (s.choices[size_t(i)] == s.read()) at = i;
    // The remainder of a negative number is negative in C++, hence the added count: from 0 by -1
    // with three choices, (-1 + 3) % 3 gives 2, the last.
    s.write(s.choices[size_t(((at + delta) % count + count) % count)]);
    ShowValue(row);
    if (s.reach == Setting::Reach::Sound)
        if (AudioManager* audio = AudioManager::Instance()) audio->ApplyVolumes();
    if (s.reach != Setting::Reach::Theme) return;
    // Every screen reads the theme when it is built: build this one again in the new look.
    Theme::Forget();
    // The cached theme and layout files are both dropped before the reload, so the new build does
    // not reuse what was read for the old look.
    LayoutFile::Forget();
    LeaveStack();
    // Left for the Start of the rebuilt page, which cannot read this component's page_.
    reopenOnPage.value() = page_;
    if (Scene* scene = gameObject()->scene()) Engine::Current().scenes().LoadScene(scene->buildIndex());
}

void AccessibilityPage::ShowValue(size_t row) {
    Text* text = row < values.size() ? values[row].Get() : nullptr;
    if (!text) return;
    text->term = ChoiceTerm(row);
    text->OnLocalize();
}

void BuildAccessibilityPage(Transform* canvas, GameObject* generalSheet) {
    const std::vector<LayoutNeed> needs = Needs();
    const Layout ui = Layout::Build(kFile, kSection, canvas, needs);
    auto* page = canvas->gameObject()->AddComponent<AccessibilityPage>();
    // The general sheet goes in first to become page 0; it is made by the caller, not from this
    // layout.
    page->sheets.push_back(Ref<GameObject>(generalSheet));
    for (const char* sheet : kSheets) page->sheets.push_back(Ref<GameObject>(ui.Object(sheet)));
    // The handlers capture this reference by value, as they run long after this function's locals
    // are gone.
    Ref<AccessibilityPage> ref(page);
    for (const char* control : kNextControls) {
        page->nextControls.push_back(Ref<GameObject>(ui.Object(control)));
        MenuScreen::OnClick(ui.Button(control), page, [ref] { ref->NextPage(); });
    }
    const auto& settings = AccessibilityPage::Settings();
    // Labels are added in table order, which is what lets the captured row index both Settings()
    // and values.
    for (size_t row = 0; row < settings.size(); ++row) {
        const std::string name = settings[row].name;
        page->values.push_back(Ref<Text>(ui.Label(name + "Value")));
        MenuScreen::OnClick(ui.Button(name + "Previous"), page, [ref, row] { ref->Step(row, -1); });
        MenuScreen::OnClick(ui.Button(name + "Next"), page, [ref, row] { ref->Step(row, 1); });
    }
    WireKeyRemapPage(ui);
}

void CheckAccessibilityLayout() { Layout::Check(kFile, kSection, Needs()); }

}  // namespace veka
