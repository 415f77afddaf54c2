#pragma once
#include "popups/Popup.h"

namespace veka {

/// The share panel; sharing itself is done by the screens that offer it.
class SharePopup : public Popup {
public:
    void ShareDisplay() { Display(); }
    void Close() { Hide(); }
    void ShareScreenshot() {}
    void ShareText() {}
};

}  // namespace veka
