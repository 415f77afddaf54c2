#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class GameObject;
class Scene;
class Text;
class Transform;

/// The options screen's accessibility page: one row per setting, each stepped through its choices with a
/// previous and a next control and stored at once. A setting the theme is read for (colours, text size)
/// builds the screen again in its new look, on this page.
class AccessibilityPage : public Component {
public:
    /// One setting: its stored choices, how to read and write it, and the term of each choice's name.
    struct Setting {
        const char* name;
        std::vector<int> choices;
        int (*read)();
        void (*write)(int);
        /// The choice's name is this prefix followed by the choice ("" for the Off/On pair).
        const char* termPrefix;
        bool changesTheme;
    };
    /// Every setting on the page, in the page's order; rows are named after them.
    static const std::vector<Setting>& Settings();

    Ref<GameObject> generalSheet;
    Ref<GameObject> accessSheet;
    Ref<GameObject> showAccessibility;
    Ref<GameObject> showGeneral;
    /// The value label of each setting, in `Settings()` order.
    std::vector<Ref<Text>> values;

    AccessibilityPage() { DisableFrameHooks(); }

    void Start() override;
    /// Shows this page (or the general one) and its switch back.
    void ShowPage(bool accessibility);
    /// Moves setting `row` by `delta` choices, wrapping round, stores it and shows it.
    void Step(size_t row, int delta);
    /// The term naming the current choice of setting `row`.
    static std::string ChoiceTerm(size_t row);

private:
    void ShowValue(size_t row);
};

/// Makes the page's elements (`Accessibility` of `data/ui/option.json`) under `canvas`, beside the general
/// page `generalSheet`.
void BuildAccessibilityPage(Transform* canvas, GameObject* generalSheet);
/// Checks the page's layout; throws `ContentError`.
void CheckAccessibilityLayout();

}  // namespace veka
