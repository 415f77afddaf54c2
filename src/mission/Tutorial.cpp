/*
 * Runs a tutorial panel whose translated text is cut into pages, with one index driving the page,
 * the highlighted element, the step event and the start button. Play() fills the pages, resets the
 * index and raises onPlay; Next() and Previous() then take the old element away and go through
 * Show(), wrapping at both ends. Hide() raises onHide and triggers the closing animations without
 * deactivating the panel object.
 */
#include "mission/Tutorial.h"

#include "mission/GameplayManager.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/services/Localization.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "mission/MissionContext.h"
#include "platform/core/GameObject.h"

namespace veka {

std::vector<std::string> Tutorial::SplitPages(const std::string& text) {
    static const std::string separator = "[+]";
    std::vector<std::string> pages;
    size_t from = 0;
    // Each turn resumes just after the separator. For "A[+]B" it is found at 1, "A" is stored and
    // the search goes on from 4.
    for (size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size())
        pages.push_back(text.substr(from, at - from));
    // The tail is stored even when empty, so the result has at least one page: an empty text gives
    // one empty page.
    pages.push_back(text.substr(from));
    return pages;
}

LocalizationParams Tutorial::GestureWords() {
    // Without a touch screen the texts say what the mouse does.
    const char* device = Input::touchScreen() ? "Touch" : "Mouse";
    LocalizationParams words;
    words["SwipeUp"] = Localization::GetTranslation(std::string("Interface/SwipeUp") + device);
    words["Slide"] = Localization::GetTranslation(std::string("Interface/Slide") + device);
    return words;
}

void Tutorial::Pages(std::vector<std::string> pages) {
    _pages = std::move(pages);
    // The first page is shown at once, without waiting for a step; an empty list leaves the
    // displayed text as it was.
    if (!_pages.empty() && textTutorial) textTutorial->text = _pages.front();
}

void Tutorial::Play() {
    // The discipline of the mission being played: the tournament's, or the one a scene opened on its own picked.
    if (startIcone) {
        const GameplayManager* gameplay = GameplayManager::Current();
        const auto mission = gameplay ? gameplay->CurrentMission() : MissionContext::CurrentMission();
        const std::string picture = mission ? MissionContext::DisciplinePicture(mission->type) : std::string();
        // Without a mission or a picture name the icon keeps the sprite it has.
        if (!picture.empty()) startIcone->sprite = picture;
    }
    gameObject()->SetActive(true);
    if (!descriptionTutorial.empty() && textTutorial)
        Pages(SplitPages(Localization::GetTranslation("Tutoriels/" + descriptionTutorial, GestureWords())));
    if (tutorialGamePlay) tutorialGamePlay->gameObject()->SetActive(true);
    if (tutorialGamePlay3D) tutorialGamePlay3D->gameObject()->SetActive(true);
    // -1 means no step has been entered, so the following Next() goes to step 0. The reset comes
    // before onPlay because listeners may read the index.
    _currentStep = -1;
    onPlay.Invoke();
}

void Tutorial::Hide() {
    onHide.Invoke();
    if (tutorialGamePlay) tutorialGamePlay->SetTrigger("Disappear_Tuto");
    if (tutorialGamePlay3D) tutorialGamePlay3D->SetTrigger("Disappear_Tuto");
}

int32_t Tutorial::StepCount() const { return stepDealByMultiPage ? int32_t(_pages.size()) : amoutSteps; }

void Tutorial::Disappear(int id) {
    // The range check lets Next() and Previous() pass -1 right after Play(), and allows fewer
    // elements than steps.
    if (id >= 0 && id < int(stepElements.size()) && stepElements[size_t(id)])
        stepElements[size_t(id)]->SetTrigger("Disappear_Tuto");
}

void Tutorial::Next() {
    const int32_t n = StepCount();
    Disappear(_currentStep);
    const int32_t step = _currentStep + 1;
    // With three steps, going on from step 2 gives 3 and wraps to 0; with no steps the result is
    // also 0.
    Show(step >= n ? 0 : step);
}

void Tutorial::Previous() {
    const int32_t n = StepCount();
    Disappear(_currentStep);
    const int32_t step = _currentStep - 1;
    // Going back from step 0 of three gives -1 and wraps to 2; with no steps it stays at 0 instead
    // of becoming -1.
    Show(step < 0 ? (n > 0 ? n - 1 : 0) : step);
}

void Tutorial::Show(int32_t step) {
    _currentStep = step;
    const auto i = size_t(step);
    // Elements, events and pages are each checked against their own length, so the lists may
    // differ in size; a step beyond the pages keeps the previous text.
    if (i < stepElements.size() && stepElements[i]) stepElements[i]->SetTrigger("Appear_Tuto");
    if (i < callByStep.size()) callByStep[i].Invoke();
    if (i < _pages.size() && textTutorial) textTutorial->text = _pages[i];
    // With three pages the button is active on step 2 only, and going back hides it again.
    if (startButtonToDisplay) startButtonToDisplay->SetActive(StepCount() == step + 1);
}

}  // namespace veka
