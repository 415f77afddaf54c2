#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class GameObject;

/// A ready-made share for a control: its file name, message and the objects hidden from the picture.
class SharingService : public Component {
public:
    std::string message;
    std::string fileName = "VEKA_Screenshot";
    std::vector<Ref<GameObject>> objectsToHide;

    SharingService() { DisableFrameHooks(); }

    void SharingScreenshot();
    void SharingText();
};

}  // namespace veka
