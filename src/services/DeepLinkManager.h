#pragma once
#include "common/OrderedMap.h"
#include "common/TournamentTypes.h"
#include "platform/core/Component.h"
#include "platform/core/PerEngine.h"
#include "platform/core/Ref.h"

namespace veka {

class DeepLink;

/// The scene's links by level: the state the scene opens in when it is loaded for a level.
class DeepLinkManager : public Component {
public:
    OrderedMap<Level, Ref<DeepLink>> _deepLinks;

    DeepLinkManager() { DisableFrameHooks(); }
    static DeepLinkManager* Instance() { return instance_.value().Get(); }

    /// Takes `Instance` when there is no live one; otherwise this component removes itself.
    void Awake() override;

    /// Raises the link stored for `level`; nothing without one.
    void CallDeepLink(Level level);

private:
    static inline PerEngine<Ref<DeepLinkManager>> instance_;
};

}  // namespace veka
