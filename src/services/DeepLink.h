#pragma once
#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace veka {

/// A named state of a screen that code asks for; the scene data decides what `Link` does.
class DeepLink : public Component {
public:
    Event<> Link;

    DeepLink() { DisableFrameHooks(); }

    void CallLink() { Link.Invoke(); }
};

}  // namespace veka
