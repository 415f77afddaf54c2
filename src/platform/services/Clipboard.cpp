/*
 * Sends text to the installed backend, or to the log when there is none, which counts as success.
 * The backend is a function-local static, so Install works even during static initialisation.
 */
#include "platform/services/Clipboard.h"

#include "platform/services/Log.h"

namespace veka {

namespace {
Clipboard::Backend& Current() {
    static Clipboard::Backend backend;
    return backend;
}
}  // namespace

bool Clipboard::SetText(const std::string& text) {
    if (Current()) {
        if (Current()(text)) return true;
        Log::Warning("Clipboard: the text could not be copied");
        return false;
    }
    Log::Info("Clipboard (no window): " + text);
    return true;
}

void Clipboard::Install(Backend backend) { Current() = std::move(backend); }

}  // namespace veka
