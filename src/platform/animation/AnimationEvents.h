#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"

namespace veka {

/// The table of operations that key-frame events may call by name. A component type registers its
/// operations once (`AnimationEvents::Register<ButtonState>("OnPressed", &ButtonState::OnPressed)`); an event
/// then calls that operation on every component of the animator's object that has it.
class AnimationEvents {
public:
    using Invoker = std::function<void(Component&, const AnimationEventKey&)>;

    template <class T>
    static void Register(const std::string& name, void (T::*op)()) {
        Add<T>(name, [op](Component& c, const AnimationEventKey&) { (static_cast<T&>(c).*op)(); });
    }
    template <class T>
    static void Register(const std::string& name, void (T::*op)(float)) {
        Add<T>(name, [op](Component& c, const AnimationEventKey& e) { (static_cast<T&>(c).*op)(e.floatParameter); });
    }
    template <class T>
    static void Register(const std::string& name, void (T::*op)(int)) {
        Add<T>(name, [op](Component& c, const AnimationEventKey& e) { (static_cast<T&>(c).*op)(e.intParameter); });
    }
    template <class T>
    static void Register(const std::string& name, void (T::*op)(const std::string&)) {
        Add<T>(name, [op](Component& c, const AnimationEventKey& e) { (static_cast<T&>(c).*op)(e.stringParameter); });
    }
    /// Any callable taking the component and the event's key.
    template <class T>
    static void Register(const std::string& name, std::function<void(T&, const AnimationEventKey&)> fn) {
        Add<T>(name, [fn = std::move(fn)](Component& c, const AnimationEventKey& e) { fn(static_cast<T&>(c), e); });
    }

    /// Calls the operation `event.function` on the components of `target` that registered it. Returns how
    /// many were called; none logs once per operation name.
    static int Dispatch(GameObject& target, const AnimationEventKey& event);
    static bool IsRegistered(const std::string& name);
    /// Drops every registration (tests).
    static void Clear();

private:
    struct Entry {
        std::type_index type;
        std::function<bool(Component&)> matches;
        Invoker invoke;
    };
    template <class T>
    static void Add(const std::string& name, Invoker invoke) {
        static_assert(std::is_base_of_v<Component, T>);
        AddEntry(name, Entry{std::type_index(typeid(T)),
                             [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; }, std::move(invoke)});
    }
    static void AddEntry(const std::string& name, Entry entry);
    static std::unordered_map<std::string, std::vector<std::shared_ptr<const Entry>>>& Table();
};

}  // namespace veka
