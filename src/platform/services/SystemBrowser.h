#pragma once
#include <string>

#include "platform/core/PerEngine.h"

namespace veka {

/// Opens web addresses in the player's browser through `xdg-open`, started with an argument vector
/// (never a shell). A missing opener is a log line.
class SystemBrowser {
public:
    /// The opener started for each address; tests point it elsewhere.
    static inline PerEngine<std::string> program{std::string("xdg-open")};

    /// An absolute http or https address with a host, in printable ASCII without spaces.
    static bool IsWebAddress(const std::string& url);
    /// Starts the opener on `url`; false (and a log line) for an address that is not a web address or
    /// when the opener cannot be started.
    static bool Open(const std::string& url);
};

}  // namespace veka
