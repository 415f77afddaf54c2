#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "scenes/INavigation.h"

namespace veka {

class GameObject;
class Scene;
class Text;
class Transform;

/// The options screen's accessibility pages (seeing and playing; sound): one row per setting, each stepped
/// through its choices with a previous and a next control and stored at once. A setting the theme is read
/// for (colours, text size) builds the screen again in its new look, on the same page. The options screen's
/// pages follow one another, each with a control to the next.
class AccessibilityPage : public Component, public INavigation {
public:
    /// One setting: its stored choices, how to read and write it, and the term of each choice's name.
    struct Setting {
        const char* name;
        std::vector<int> choices;
        int (*read)();
        void (*write)(int);
        /// The choice's name is this prefix followed by the choice ("" for the Off/On pair).
        const char* termPrefix;
        /// What else a change acts on at once.
        enum class Reach { None, Theme, Sound } reach;
    };
    /// Every setting on the page, in the page's order; rows are named after them.
    static const std::vector<Setting>& Settings();

    /// The screen's pages in order (the general one first), and on each the control to the next.
    std::vector<Ref<GameObject>> sheets;
    std::vector<Ref<GameObject>> nextControls;
    /// The value label of each setting, in `Settings()` order.
    std::vector<Ref<Text>> values;

    AccessibilityPage() { DisableFrameHooks(); }

    void Start() override;
    /// Shows page `index` of `sheets` and its control to the next.
    void ShowPage(size_t index);
    /// Goes on to the next page, which Back leaves again; from the last, back to the general page.
    void NextPage();
    /// Back steps to the page before.
    void EnqueueNavigation() override;
    void DequeueNavigation() override;
    size_t page() const { return page_; }
    /// Moves setting `row` by `delta` choices, wrapping round, stores it and shows it.
    void Step(size_t row, int delta);
    /// The term naming the current choice of setting `row`.
    static std::string ChoiceTerm(size_t row);

private:
    void ShowValue(size_t row);
    /// Takes this page's steps off the Back stack.
    void LeaveStack();
    size_t page_ = 0;
};

/// Makes the page's elements (`Accessibility` of `data/ui/option.json`) under `canvas`, beside the general
/// page `generalSheet`.
void BuildAccessibilityPage(Transform* canvas, GameObject* generalSheet);
/// Checks the page's layout; throws `ContentError`.
void CheckAccessibilityLayout();

}  // namespace veka
