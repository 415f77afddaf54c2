#include "mission/CounterInterface.h"

#include <cstdio>

#include "platform/ui/Text.h"

namespace veka {

void CounterInterface::CurrentValue(int32_t value) {
    currentValue = value;
    Refresh();
}

void CounterInterface::MaxValue(int32_t value) {
    maxValue = value;
    Refresh();
}

void CounterInterface::Start() { CurrentValue(0); }

void CounterInterface::Refresh() {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d / %02d", int(currentValue), int(maxValue));
    _label = buffer;
    if (valueText) valueText->text = _label;
}

}  // namespace veka
