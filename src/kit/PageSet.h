#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace veka {

/// Pages of which one is shown at a time; turning past either end wraps.
class PageSet : public Component {
public:
    std::vector<Ref<GameObject>> pages;
    /// Raised with the page shown.
    Event<int> onPageChanged;

    PageSet() { DisableFrameHooks(); }

    void Show(int page);
    void Next() { Show(_current + 1); }
    void Previous() { Show(_current - 1); }
    int current() const { return _current; }

private:
    int _current = 0;
};

}  // namespace veka
