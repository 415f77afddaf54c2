#pragma once
#include <string>

#include "popups/Popup.h"
#include "platform/core/Ref.h"

namespace veka {

class Image;
class Text;
class Transform;

/// The current character's strength or weakness notice; it closes itself and stays off the Back stack.
class AbilityPopup : public Popup {
public:
    Ref<Image> characterImage;
    Ref<Text> characterText;
    Ref<Transform> bubbleTransform;
    /// Game-time seconds before the notice hides itself.
    float timeToStayDisplay = 4.f;

    /// Nothing for a missing picture or an empty text.
    void AbilityDisplay(const std::string& sprite, const std::string& text);

    void Hide() override { _hide(); }
    void EnqueueNavigation() override {}
    void DequeueNavigation() override {}
};

}  // namespace veka
