#pragma once
#include "mission/CounterInterface.h"

namespace veka {

class Image;

/// A counter whose image fill shows current ÷ maximum.
class CounterInterfaceFilled : public CounterInterface {
public:
    Ref<Image> _counterFilledImage;

protected:
    void Refresh() override;
};

}  // namespace veka
