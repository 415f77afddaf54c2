#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/core/Engine.h"

namespace veka {

/// A value the running game holds once, kept with the current `Engine`: a new engine starts from the
/// initial value, so nothing lingers from one engine (or test) to the next. Without an engine (tools) the
/// value lives beside the declaration.
template <class T>
class PerEngine {
public:
    PerEngine() requires std::is_default_constructible_v<T> : make_([] { return T(); }) {}
    explicit PerEngine(T initial) requires std::is_copy_constructible_v<T>
        : make_([initial = std::move(initial)] { return initial; }) {}
    /// Each engine's value is made by `make` (for values that must not be shared between engines).
    explicit PerEngine(std::function<T()> make) : make_(std::move(make)) {}
    PerEngine(const PerEngine&) = delete;
    PerEngine& operator=(const PerEngine&) = delete;

    T& value() const {
        if (!Engine::HasCurrent()) {
            if (!detached_) detached_.emplace(make_());
            return *detached_;
        }
        Engine& engine = Engine::Current();
        if (void* slot = engine.StateSlot(slot_)) return *static_cast<T*>(slot);
        auto made = std::make_shared<T>(make_());
        T& ref = *made;
        engine.SetStateSlot(slot_, std::move(made));
        return ref;
    }

    operator T&() const { return value(); }
    template <class U>
        requires std::is_assignable_v<T&, U&&>
    PerEngine& operator=(U&& v) {
        value() = std::forward<U>(v);
        return *this;
    }
    /// Pointer-like values forward `->` and `*` to what they point at; other values expose their members.
    decltype(auto) operator->() const {
        if constexpr (std::is_pointer_v<T> || requires(T& t) { t.operator->(); }) return value();
        else return &value();
    }
    decltype(auto) operator*() const requires requires(T& t) { *t; } { return *value(); }
    template <class... A>
        requires std::is_invocable_v<T&, A...>
    decltype(auto) operator()(A&&... args) const { return value()(std::forward<A>(args)...); }
    explicit operator bool() const requires std::is_constructible_v<bool, T&> && (!std::is_same_v<T, bool>) {
        return bool(value());
    }

private:
    const std::function<T()> make_;
    const size_t slot_ = Engine::NewStateSlot();
    mutable std::optional<T> detached_;
};

}  // namespace veka
