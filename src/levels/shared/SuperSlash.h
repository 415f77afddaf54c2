#pragma once
#include "kit/Layout.h"
#include "platform/core/Ref.h"
#include "platform/services/ContentFile.h"
#include "powers/SpecialPower.h"

namespace veka {

class GameplayManager;

/// The super-slash power and its cinematic: the layout's "SuperSlash" panel (with "SuperSlashPicture")
/// shown by timeline "SuperSlash"; `values` gives "reloadTime", "playingTime" and "bonusTime".
SpecialPower* BuildSuperSlash(const Layout& hud, const ContentNode& values, GameplayManager& manager);

}  // namespace veka
