#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class Text;

/// Says so when a change of difficulty has lowered the starting lucky cards to the new mode's maximum.
class LuckyCardNotice : public Component {
public:
    /// Its term names "{[Count]}" and "{[Mode]}"; hidden while there is nothing to say.
    Ref<Text> text;

    LuckyCardNotice() { DisableFrameHooks(); }

    /// After a switch: `before` is the starting count the switch found.
    void Report(int32_t before);
};

}  // namespace veka
