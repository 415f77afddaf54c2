#pragma once
#include "gestures/BlowgunSwipeGesture.h"

namespace veka {

/// The blowgun swipe of the surveillance mission; it registers as the blowgun swipe.
class SurveillanceSwipeGesture : public BlowgunSwipeGesture {};

}  // namespace veka
