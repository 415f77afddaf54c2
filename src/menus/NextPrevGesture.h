#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class Button;

/// Paging buttons over `nbPage` pages; paging wraps, so the buttons never depend on the page.
class NextPrevGesture : public Component {
public:
    Ref<Button> _button_previous;
    Ref<Button> _button_next;
    bool hideNavigation = true;
    int nbPage = 0;
    int _current_id = -1;

    NextPrevGesture() { DisableFrameHooks(); }

    void Next();
    void Previous();
    /// An id outside the pages means the first page.
    void GoTo(int id);
    void UpdateNavigation();
};

}  // namespace veka
