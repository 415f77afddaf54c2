#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/services/Localization.h"

namespace veka {

class Animator;
class Image;
class Text;

/// The step-by-step tutorial panel: text pages, one highlighted element and one event per step, and the
/// start button shown on the last step.
class Tutorial : public Component {
public:
    /// Shows the current page.
    Ref<Text> textTutorial;
    /// Term suffix under "Tutoriels/" of the text.
    std::string descriptionTutorial;
    Ref<Animator> tutorialGamePlay;
    Ref<Animator> tutorialGamePlay3D;
    /// The steps are the text's pages; otherwise `amoutSteps`.
    bool stepDealByMultiPage = true;
    int32_t amoutSteps = 0;
    std::vector<Ref<Animator>> stepElements;
    Ref<Image> startIcone;
    Ref<GameObject> startButtonToDisplay;
    Event<> onPlay;
    Event<> onHide;
    std::vector<Event<>> callByStep;

    Tutorial() { DisableFrameHooks(); }

    void Play();
    void Hide();
    void Next();
    void Previous();
    /// Hides step `id`'s element.
    void Disappear(int id);

    int32_t currentStep() const { return _currentStep; }
    const std::vector<std::string>& Pages() const { return _pages; }
    void Pages(std::vector<std::string> pages);
    /// Splits at every "[+]"; empty pieces are kept.
    static std::vector<std::string> SplitPages(const std::string& text);
    /// The gesture words the texts name ("{[SwipeUp]}", "{[Slide]}"), for a finger or for the mouse.
    static LocalizationParams GestureWords();

private:
    int32_t StepCount() const;
    void Show(int32_t step);

    std::vector<std::string> _pages;
    int32_t _currentStep = -1;
};

}  // namespace veka
