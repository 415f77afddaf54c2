#pragma once
#include "gestures/BlowgunSwipeGesture.h"

namespace veka {

/// The blowgun swipe of the mercenaire mission; it registers as the blowgun swipe.
class MercenaireSwipeGesture : public BlowgunSwipeGesture {};

}  // namespace veka
