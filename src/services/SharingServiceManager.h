#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/PerEngine.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace veka {

class GameObject;

/// The scene's sharing service. On the desktop a shared screenshot is a PNG in the player's pictures folder
/// with its message put on the clipboard; a shared text goes to the clipboard.
class SharingServiceManager : public Component {
public:
    /// What a share left: the picture's path (empty for a text or a failed capture) and the message.
    struct Shared {
        std::string file;
        std::string message;
        bool ok = false;
    };

    /// The objects hidden for the capture in flight and whether each was active before.
    std::vector<std::pair<Ref<GameObject>, bool>> _previousState;
    /// Raised when a share is done, so that the screen can say where it went.
    Event<Shared> onShared;

    SharingServiceManager() { DisableFrameHooks(); }
    static SharingServiceManager* Instance() { return instance_.value().Get(); }
    /// Takes `Instance` when there is no live one; otherwise this component removes itself.
    void Awake() override;

    /// Hides `objectsToHide` for the captured frame, writes it as `<filename>.png` and puts `message` on
    /// the clipboard; nothing without an instance.
    static void SharingScreenshot(const std::string& filename, const std::string& message,
                                  const std::vector<Ref<GameObject>>& objectsToHide);
    /// Puts `message` on the clipboard; nothing without an instance.
    static void SharingText(const std::string& message);
    /// A free file for `filename` in the pictures folder: "<filename>.png", else "<filename>-2.png", …
    static std::string ScreenshotPath(const std::string& filename);
    /// "Partager/ScoreMessage" with every "{[Points]}" replaced by `points`, one space and the game's
    /// web address.
    static std::string ScoreMessage(int32_t points, const std::string& webAddress);

private:
    void Captured(const std::string& file, const std::string& message);
    void RestoreHidden();

    /// Captures asked and not yet written; the hidden objects come back when the last one is.
    int _inFlight = 0;
    static inline PerEngine<Ref<SharingServiceManager>> instance_;
};

}  // namespace veka
