#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/PerEngine.h"
#include "platform/core/Ref.h"
#include "scenes/INavigation.h"

namespace veka {

/// The Back stack of the current scene and the Back key reader; its data is the running game's.
/// Stack elements are components implementing `INavigation`; a destroyed element is dropped silently.
class NavigationManager : public Component {
public:
    using INavigation = veka::INavigation;

    void Awake() override;
    void Update() override;

    static void EnqueueNavigation(INavigation* nav);
    static void DequeueNavigation(bool callEvent);
    static void ResetNavigation();

    static bool LockBackButton() { return lockBackButton; }
    static void LockBackButton(bool value) { lockBackButton = value; }
    static void SetDefaultNavigation(INavigation* nav);
    static INavigation* DefaultNavigation();
    static size_t Count() { return Stack().size(); }
    /// The element on top, or none.
    static INavigation* Top();

private:
    static std::vector<Ref<Component>>& Stack();
    static INavigation* Resolve(const Ref<Component>& ref);
    static inline PerEngine<bool> lockBackButton{false};
    static inline PerEngine<Ref<Component>> defaultNavigation;
    static inline PerEngine<std::vector<Ref<Component>>> stack_;
};

}  // namespace veka
