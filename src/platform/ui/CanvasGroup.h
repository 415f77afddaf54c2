#pragma once
#include "platform/core/Component.h"

namespace veka {

/// Fades and switches input for a panel and everything under it. Nested groups multiply their alpha and
/// combine their flags, up to a group that ignores its parents.
class CanvasGroup : public Component {
public:
    CanvasGroup() { DisableFrameHooks(); }

    float alpha() const { return alpha_; }
    void SetAlpha(float value);
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// The alpha of the groups over `object` (1 without any).
    static float GroupAlpha(const GameObject& object);
    static bool GroupsAllowInteraction(const GameObject& object);
    static bool GroupsBlockRaycasts(const GameObject& object);

private:
    float alpha_ = 1.f;
};

}  // namespace veka
