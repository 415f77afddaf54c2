#include "platform/services/StoragePaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "veka/BuildInfo.h"

namespace veka {

namespace {
std::string g_dataOverride;
std::string g_contentOverride;

// The home folder: $HOME, else the account's; empty when neither is an absolute path.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return "";
}

std::string XdgFolder(const char* variable, const char* fallback) {
    if (const char* v = std::getenv(variable); v && *v == '/') return std::string(v) + "/veka";
    if (const std::string home = HomeFolder(); !home.empty()) return home + fallback + "/veka";
    // No home at all: one private folder of this user's, checked for its owner when it is used.
    return "/tmp/veka-" + std::to_string(::getuid());
}
}  // namespace

std::string StoragePaths::DataDir() {
    // The override is used as given, without "/veka", and `ConfigDir` returns the same folder.
    return g_dataOverride.empty() ? XdgFolder("XDG_DATA_HOME", "/.local/share") : g_dataOverride;
}

std::string StoragePaths::ConfigDir() {
    return g_dataOverride.empty() ? XdgFolder("XDG_CONFIG_HOME", "/.config") : g_dataOverride;
}

void StoragePaths::SetDataDirOverride(const std::string& dir) { g_dataOverride = dir; }

bool StoragePaths::HasDataDirOverride() { return !g_dataOverride.empty(); }

std::string StoragePaths::ContentRoot() {
    if (!g_contentOverride.empty()) return g_contentOverride;
    if (const char* v = std::getenv("VEKA_CONTENT_DIR"); v && *v) return v;
    return build::kSourceRoot;
}

void StoragePaths::SetContentRootOverride(const std::string& dir) { g_contentOverride = dir; }

}  // namespace veka
