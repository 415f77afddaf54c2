/*
 * Holds a current and a maximum count and rebuilds one text from both whenever a setter runs; a
 * subclass can override Refresh to show the pair another way. Writing the public fields directly
 * leaves the label stale until the next Refresh.
 */
#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class Text;

/// A "current / maximum" counter of the mission rules ("07 / 10").
class CounterInterface : public Component {
public:
    Ref<Text> valueText;
    int32_t maxValue = 10;
    int32_t currentValue = 0;

    CounterInterface() { DisableFrameHooks(); }

    virtual int32_t CurrentValue() const { return currentValue; }
    virtual void CurrentValue(int32_t value);
    virtual int32_t MaxValue() const { return maxValue; }
    virtual void MaxValue(int32_t value);
    const std::string& label() const { return _label; }

    void Start() override;

protected:
    virtual void Refresh();

private:
    std::string _label;
};

}  // namespace veka
