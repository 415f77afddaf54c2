/*
 * Shares a text at once, or a screenshot in two steps: `SharingScreenshot` hides the given objects
 * and asks for a capture, then `Captured` brings them back and reports the outcome.
 * `_previousState` and `_inFlight` join the steps when captures overlap. Both kinds of share end
 * with `onShared`.
 */
#include "services/SharingServiceManager.h"

#include <filesystem>

#include "platform/core/GameObject.h"
#include "platform/render/ScreenCapture.h"
#include "platform/services/Clipboard.h"
#include "platform/services/Localization.h"
#include "platform/services/Log.h"
#include "platform/services/UserFolders.h"

namespace veka {

namespace {
constexpr int kMaxNumbered = 999;
}  // namespace

void SharingServiceManager::Awake() {
    if (SharingServiceManager* other = Instance(); other && other != this) {
        Destroy(this);
        return;
    }
    instance_ = Ref<SharingServiceManager>(this);
}

std::string SharingServiceManager::ScoreMessage(int32_t points, const std::string& webAddress) {
    std::string text = Localization::GetTranslation("Partager/ScoreMessage");
    const std::string key = "{[Points]}";
    const std::string value = std::to_string(points);
    // The search resumes after the inserted number, so replaced text is not scanned again. With
    // 120 points, a marker at position 0 becomes "120" and the next search starts at 3.
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text + " " + webAddress;
}

std::string SharingServiceManager::ScreenshotPath(const std::string& filename) {
    namespace fs = std::filesystem;
    const fs::path dir = UserFolders::PicturesDir();
    std::error_code ec;
    // An earlier picture of the player is never written over.
    fs::path path = dir / (filename + ".png");
    // With "a.png" and "a-2.png" present the result is "a-3.png". The error-code form of `exists`
    // does not throw; a path it cannot examine counts as free.
    for (int n = 2; fs::exists(path, ec) && n <= kMaxNumbered; ++n)
        path = dir / (filename + "-" + std::to_string(n) + ".png");
    return path.string();
}

void SharingServiceManager::SharingScreenshot(const std::string& filename, const std::string& message,
                                              const std::vector<Ref<GameObject>>& objectsToHide) {
    SharingServiceManager* self = Instance();
    if (!self) return;
    // A capture already in flight keeps the states it found: they are the ones to give back.
    for (const Ref<GameObject>& object : objectsToHide) {
        if (!object) continue;
        bool known = false;
        // Without this check, a second share before the first is written would also record the
        // object as inactive, and restoring in order would leave it hidden.
        for (const auto& entry : self->_previousState) known |= entry.first.Get() == object.Get();
        if (!known) self->_previousState.emplace_back(object, object->activeSelf());
        object->SetActive(false);
    }
    // Counted before the capture is asked for, so an answer finds its own capture included
    // whenever it comes.
    ++self->_inFlight;
    Ref<SharingServiceManager> ref(self);
    // The frame drawn at the end of this one, without the hidden objects.
    ScreenCapture::CaptureScreenshot(ScreenshotPath(filename), [ref, message](const std::string& written) {
        if (ref) ref->Captured(written, message);
    });
}

void SharingServiceManager::RestoreHidden() {
    // Objects destroyed since they were hidden are skipped. The list is then emptied, so the next
    // share records current states.
    for (const auto& [object, wasActive] : _previousState)
        if (object) object->SetActive(wasActive);
    _previousState.clear();
}

void SharingServiceManager::Captured(const std::string& file, const std::string& message) {
    // With two captures in flight the first answer takes the count from 2 to 1 and the objects
    // stay hidden; the second reaches 0 and restores them. This comes before the success check, so
    // a failed capture restores them too.
    if (--_inFlight <= 0) {
        _inFlight = 0;
        RestoreHidden();
    }
    // An empty file name is how a failed capture is told; the clipboard is then left as it was.
    Shared shared{file, message, !file.empty()};
    if (shared.ok) {
        Clipboard::SetText(message);
        Log::Info("Partager: picture written to " + file + ", message on the clipboard");
    } else {
        Log::Warning("Partager: the picture could not be written");
    }
    onShared.Invoke(shared);
}

void SharingServiceManager::SharingText(const std::string& message) {
    SharingServiceManager* self = Instance();
    if (!self) return;
    const bool ok = Clipboard::SetText(message);
    self->onShared.Invoke(Shared{"", message, ok});
}

}  // namespace veka
