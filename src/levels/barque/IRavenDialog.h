#pragma once

namespace veka {

/// The crossing's first-visit raven dialog as the difficulty sees it.
class IRavenDialog {
public:
    virtual ~IRavenDialog() = default;
    /// Shows the dialog step (unless the player has seen it) and links the ravens' appearance to it.
    virtual void ActiveDialogRavenStep(bool value) = 0;
};

}  // namespace veka
