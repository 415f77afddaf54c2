#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "scenes/INavigation.h"

namespace veka {

class GameObject;
class Tutorial;

/// The controls of a tutorial panel as a player expects them: "previous" and "next" stop at the first and
/// last page instead of wrapping, the close control (start, understood) acts on every page, and Back
/// closes the panel as that control does.
class TutorialPager : public Component, public INavigation {
public:
    Ref<Tutorial> tutorial;
    Ref<GameObject> previous;
    Ref<GameObject> next;
    /// What the close control does; Back runs it too.
    std::function<void()> close;
    /// True once what the panel leads to has begun by other means; Back then passes to what is open now.
    std::function<bool()> passed;

    TutorialPager() { DisableFrameHooks(); }

    /// Wires the tutorial's opening and hiding; call once the fields are set.
    void Bind();
    void Next();
    void Previous();
    /// Shows "previous" and "next" only where there is a page to go to.
    void Refresh();

    void EnqueueNavigation() override;
    void DequeueNavigation() override;

private:
    bool open_ = false;
};

}  // namespace veka
