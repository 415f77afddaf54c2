#pragma once
#include "platform/core/Component.h"

namespace veka {

/// Puts the folder that stands for the cloud store into its text's "{[Folder]}" (or says there is none),
/// in every language. It sits on that text.
class CloudFolderOption : public Component {
public:
    CloudFolderOption() { DisableFrameHooks(); }

    /// The text's localisation hook.
    void OnModifyLocalization();
};

}  // namespace veka
