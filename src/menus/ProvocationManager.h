#pragma once
#include <functional>
#include <vector>

#include "menus/BlacstormProvocation.h"
#include "menus/BlowProvocation.h"
#include "menus/GreenProvocation.h"
#include "menus/KeiProvocation.h"
#include "menus/OliviaProvocation.h"
#include "menus/RyokoProvocation.h"
#include "menus/UdoProvocation.h"
#include "platform/core/Component.h"
#include "platform/core/PerEngine.h"
#include "platform/core/Ref.h"

namespace veka {

class GameObject;
class Transform;

/// The rivals' taunts on the competition screen of a tournament: at most one per visit, each rival's once
/// per player.
class ProvocationManager : public Component {
public:
    /// Makes a taunt popup under the given canvas.
    std::function<GameObject*(Transform& parent)> _provocationTemplate;
    KeiProvocation _keiProvocation;
    OliviaProvocation _oliviaProvocation;
    GreenProvocation _greenProvocation;
    BlacstormProvocation _blackstormProvocation;
    BlowProvocation _blowProvocation;
    UdoProvocation _udoProvocation;
    RyokoProvocation _ryokoProvocation;
    std::vector<Provocation*> _provocations;

    ProvocationManager() { DisableFrameHooks(); }
    static ProvocationManager* Instance() { return instance_.value().Get(); }
    /// Takes `Instance` when there is no live one; otherwise this component removes itself.
    void Awake() override;

    /// In a tournament only: lists the taunts (Kei, Olivia, Green, Blackstorm, Blow, Udo, Ryoko) and shows
    /// the first that applies.
    void Init();
    void TestDisplayProvocation();

private:
    static inline PerEngine<Ref<ProvocationManager>> instance_;
};

}  // namespace veka
