#pragma once
#include <cstddef>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

/// Weak handle to a component seen through an interface it implements: reads as empty once the component
/// is destroyed, as `Ref` does, or when the component does not implement `I`.
template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}
    explicit InterfaceRef(Component* component) : component_(component), target_(dynamic_cast<I*>(component)) {
        if (!target_) component_.Reset();
    }
    explicit InterfaceRef(const Ref<Component>& component) : InterfaceRef(component.Get()) {}

    I* Get() const { return component_ ? target_ : nullptr; }
    I* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// The component behind the interface, or none.
    Component* component() const { return component_.Get(); }

    friend bool operator==(const InterfaceRef& a, const InterfaceRef& b) { return a.Get() == b.Get(); }

private:
    Ref<Component> component_;
    I* target_ = nullptr;
};

}  // namespace veka
