#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "common/OrderedMap.h"
#include "common/TournamentTypes.h"
#include "effects/AdaptUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/PerEngine.h"
#include "platform/core/Ref.h"

namespace veka {

/// On a tablet-shaped screen, the levels of `LevelMapIPad` load their tablet scenes; each form shows its own
/// pictures. Back on a phone-shaped window, the phone scenes return.
class MainAdaptUI : public AdaptUI {
public:
    /// Level → the scene number of its tablet form (authored like the scene table).
    OrderedMap<Level, int32_t> LevelMapIPad;
    /// Shown on the phone form only.
    std::vector<Ref<GameObject>> mobilePictures;
    /// Shown on the tablet form only.
    std::vector<Ref<GameObject>> tabletPictures;

protected:
    void onMobile() override;
    void onTablet() override;

private:
    void ShowPictures(bool tablet);
    /// The phone scenes replaced by tablet scenes, kept to be put back.
    static inline PerEngine<std::vector<std::pair<Level, int32_t>>> _phoneScenes;
};

}  // namespace veka
