/*
 * Checks an address and hands it to the player's browser: a new tab in the browser build, a
 * spawned opener process elsewhere. Open refuses whatever IsWebAddress rejects before anything is
 * started. A true result means only that the opener was started, since its exit status is
 * collected on a separate thread and not examined.
 */
#include "platform/services/SystemBrowser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/services/Log.h"

extern char** environ;

namespace veka {

namespace {

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    const size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The colon admits a port. "@" and square brackets are missing, so addresses with a user name or a
// bracketed IPv6 host are refused.
bool HostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == ':';
}

}  // namespace

bool SystemBrowser::IsWebAddress(const std::string& url) {
    size_t at = 0;
    if (StartsWithNoCase(url, "https://")) at = 8;
    else if (StartsWithNoCase(url, "http://")) at = 7;
    else return false;
    // Bytes above 127 are caught whether char is signed (they are negative) or unsigned.
    for (char c : url)
        if (c <= ' ' || c >= 127 || c == '"' || c == '\\' || c == '<' || c == '>' || c == '`') return false;
    const size_t hostEnd = url.find_first_of("/?#", at);
    const std::string host = url.substr(at, hostEnd == std::string::npos ? std::string::npos : hostEnd - at);
    if (host.empty() || host.front() == '.' || host.front() == '-' || host.front() == ':') return false;
    for (char c : host)
        if (!HostChar(c)) return false;
    return true;
}

bool SystemBrowser::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Browser: not a web address, not opened: " + url);
        return false;
    }
#ifdef __EMSCRIPTEN__
    // In the browser the page opens it in a new tab (the address is checked above).
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    Log::Info("Browser: opening " + url);
    return true;
#else
    const std::string opener = program.value();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener reads nothing from the game's input.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // argv needs writable characters, hence the local copies, which outlive the spawn call.
    std::string arg0 = opener, arg1 = url;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    // The opener is searched for in PATH. The error number is the return value, not errno.
    const int rc = posix_spawnp(&pid, opener.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Warning("Browser: " + opener + " could not be started (" + std::strerror(rc) + "), " + url + " not opened");
        return false;
    }
    Log::Info("Browser: opening " + url);
    // Reaped aside, so that no finished opener lingers.
    std::thread([pid] {
        int status = 0;
        // A wait interrupted by a signal is repeated; any other result ends the thread.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
#endif
}

}  // namespace veka
