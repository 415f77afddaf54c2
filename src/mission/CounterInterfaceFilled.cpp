#include "mission/CounterInterfaceFilled.h"

#include "platform/ui/Image.h"

namespace veka {

void CounterInterfaceFilled::Refresh() {
    CounterInterface::Refresh();
    // A maximum of 0 would divide by zero: the image shows empty.
    if (_counterFilledImage)
        _counterFilledImage->SetFillAmount(maxValue != 0 ? float(currentValue) / float(maxValue) : 0.f);
}

}  // namespace veka
