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

namespace {
// The integer pattern "00": at least two digits, the sign in front of them (-7 reads -07).
void Pad2(char* out, size_t size, int32_t value) {
    const long long v = value;
    std::snprintf(out, size, v < 0 ? "-%02lld" : "%02lld", v < 0 ? -v : v);
}
}  // namespace

void CounterInterface::Refresh() {
    char current[16], maximum[16], buffer[40];
    Pad2(current, sizeof current, currentValue);
    Pad2(maximum, sizeof maximum, maxValue);
    std::snprintf(buffer, sizeof buffer, "%s / %s", current, maximum);
    _label = buffer;
    if (valueText) valueText->text = _label;
}

}  // namespace veka
