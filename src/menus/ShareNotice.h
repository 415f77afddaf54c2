#pragma once
#include <string>

namespace veka {

class SharePopup;
class SharingServiceManager;
class Transform;

/// The panel that tells the player where a shared picture went and that the message is on the clipboard.
class ShareNotice {
public:
    /// Builds section `section` of `data/<file>` as the scene's share panel under `parent`, shown after
    /// each share of `sharing`.
    static SharePopup* Build(Transform& parent, const std::string& file, const std::string& section,
                             SharingServiceManager& sharing);
    /// The localised notice of a share: the picture's path, or a text copied, or a failure.
    static std::string Message(const std::string& file, bool ok);
    static void Check(const std::string& file, const std::string& section);
};

}  // namespace veka
