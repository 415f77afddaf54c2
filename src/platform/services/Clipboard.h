#pragma once
#include <functional>
#include <string>

namespace veka {

/// The system clipboard. The window backend installs the real one while its window is open; without a
/// window the stand-in writes the text to the log.
class Clipboard {
public:
    /// Puts `text` on the clipboard; false when the clipboard refused it.
    using Backend = std::function<bool(const std::string& text)>;

    static bool SetText(const std::string& text);
    /// An empty backend restores the headless stand-in.
    static void Install(Backend backend);
};

}  // namespace veka
