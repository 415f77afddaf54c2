#pragma once
#include "popups/Popup.h"

namespace veka {

/// Tells the player that no lucky card is left to replay a mission already played.
class NoLuckCardPopup : public Popup {
public:
    void NoLuckyCardDisplay() { Display(); }
};

}  // namespace veka
