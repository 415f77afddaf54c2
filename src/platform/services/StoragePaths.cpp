/*
 * Works out folder paths afresh on each call: an override first, then the environment, then a
 * default. It creates no folders, and a changed override applies from the next call.
 */
#include "platform/services/StoragePaths.h"

#include <cstdlib>

#include "veka/BuildInfo.h"

namespace veka {

namespace {
std::string g_dataOverride;
std::string g_contentOverride;

std::string XdgFolder(const char* variable, const char* fallback) {
    // A relative or empty value counts as unset. With `/srv/cfg` the result is `/srv/cfg/veka`.
    if (const char* v = std::getenv(variable); v && *v == '/') return std::string(v) + "/veka";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + fallback + "/veka";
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
