#include "menus/AccessibilityPage.h"

#include "common/AccessibilitySettings.h"
#include "kit/Layout.h"
#include "kit/LayoutFile.h"
#include "kit/Theme.h"
#include "menus/MenuScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PerEngine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace veka {

namespace {

using A = AccessibilitySettings;

constexpr const char* kFile = "ui/option.json";
constexpr const char* kSection = "Accessibility";

/// The page to open on when the screen is built again for a new look.
PerEngine<bool> reopenOnPage(false);

std::vector<int> Choices(auto const& array) { return std::vector<int>(array.begin(), array.end()); }

std::vector<LayoutNeed> Needs() {
    static std::vector<std::string> names;
    std::vector<LayoutNeed> needs = {{"ShowAccessibility", ElementKind::button},
                                     {"ShowGeneral", ElementKind::button},
                                     {"AccessSheet", ElementKind::panel}};
    if (names.empty())
        for (const auto& s : AccessibilityPage::Settings())
            for (const char* part : {"Previous", "Value", "Next"}) names.push_back(std::string(s.name) + part);
    for (size_t i = 0; i < names.size(); ++i)
        needs.push_back({names[i].c_str(), i % 3 == 1 ? ElementKind::label : ElementKind::button});
    return needs;
}

}  // namespace

const std::vector<AccessibilityPage::Setting>& AccessibilityPage::Settings() {
    static const std::vector<Setting> settings = {
        {"ColourVision", {0, 1, 2}, [] { return int(A::colourVision()); },
         [](int v) { A::SetColourVision(A::ColourVision(v)); }, "Options/ColourVision_", true},
        {"TextSize", {0, 1, 2}, [] { return int(A::textSize()); }, [](int v) { A::SetTextSize(A::TextSize(v)); },
         "Options/TextSize_", true},
        {"GameSpeed", Choices(A::kGameSpeeds), [] { return A::gameSpeed(); }, [](int v) { A::SetGameSpeed(v); },
         "Options/GameSpeed_", false},
        {"AssistedAim", Choices(A::kAimCones), [] { return A::assistedAim(); }, [](int v) { A::SetAssistedAim(v); },
         "Options/AssistedAim_", false},
        {"TapToThrow", {0, 1}, [] { return int(A::tapToThrow()); }, [](int v) { A::SetTapToThrow(v == 1); }, "", false},
        {"ReducedMotion", {0, 1}, [] { return int(A::reducedMotion()); }, [](int v) { A::SetReducedMotion(v == 1); }, "",
         false},
    };
    return settings;
}

std::string AccessibilityPage::ChoiceTerm(size_t row) {
    const Setting& s = Settings()[row];
    const int value = s.read();
    if (!*s.termPrefix) return value == 1 ? "Options/On" : "Options/Off";
    return s.termPrefix + std::to_string(value);
}

void AccessibilityPage::Start() {
    for (size_t row = 0; row < values.size(); ++row) ShowValue(row);
    ShowPage(reopenOnPage.value());
    reopenOnPage.value() = false;
}

void AccessibilityPage::ShowPage(bool accessibility) {
    if (generalSheet) generalSheet->SetActive(!accessibility);
    if (accessSheet) accessSheet->SetActive(accessibility);
    if (showAccessibility) showAccessibility->SetActive(!accessibility);
    if (showGeneral) showGeneral->SetActive(accessibility);
}

void AccessibilityPage::Step(size_t row, int delta) {
    const Setting& s = Settings()[row];
    const int count = int(s.choices.size());
    int at = 0;
    for (int i = 0; i < count; ++i)
        if (s.choices[size_t(i)] == s.read()) at = i;
    s.write(s.choices[size_t(((at + delta) % count + count) % count)]);
    ShowValue(row);
    if (!s.changesTheme) return;
    // Every screen reads the theme when it is built: build this one again in the new look.
    Theme::Forget();
    LayoutFile::Forget();
    reopenOnPage.value() = true;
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
    page->generalSheet = Ref<GameObject>(generalSheet);
    page->accessSheet = Ref<GameObject>(ui.Object("AccessSheet"));
    page->showAccessibility = Ref<GameObject>(ui.Object("ShowAccessibility"));
    page->showGeneral = Ref<GameObject>(ui.Object("ShowGeneral"));
    Ref<AccessibilityPage> ref(page);
    MenuScreen::OnClick(ui.Button("ShowAccessibility"), page, [ref] { ref->ShowPage(true); });
    MenuScreen::OnClick(ui.Button("ShowGeneral"), page, [ref] { ref->ShowPage(false); });
    const auto& settings = AccessibilityPage::Settings();
    for (size_t row = 0; row < settings.size(); ++row) {
        const std::string name = settings[row].name;
        page->values.push_back(Ref<Text>(ui.Label(name + "Value")));
        MenuScreen::OnClick(ui.Button(name + "Previous"), page, [ref, row] { ref->Step(row, -1); });
        MenuScreen::OnClick(ui.Button(name + "Next"), page, [ref, row] { ref->Step(row, 1); });
    }
}

void CheckAccessibilityLayout() { Layout::Check(kFile, kSection, Needs()); }

}  // namespace veka
