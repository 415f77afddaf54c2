#pragma once
#include <concepts>
#include <cstddef>
#include <functional>

#include "platform/core/Object.h"

namespace veka {

/// Weak handle to an engine object: reads as empty once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            const Object* o = object;
            slot_ = o->slot_;
            generation_ = o->generation_;
        }
    }
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        if (generation_ == 0) return nullptr;
        const auto& s = detail::HandleTable()[slot_];
        return s.generation == generation_ ? static_cast<T*>(s.object) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// The same object seen as `U`, or empty when it is not one.
    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

    void Reset() { slot_ = generation_ = 0; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    template <class U> friend class Ref;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace veka
