#pragma once
#include <string>

namespace veka {

/// Where the game keeps its files and finds its content.
class StoragePaths {
public:
    /// `$XDG_DATA_HOME/veka` (or `~/.local/share/veka`, the home being the account's when `HOME` is unset; with
    /// no home, the private `/tmp/veka-UID`), or the `--data-dir` folder.
    static std::string DataDir();
    /// `$XDG_CONFIG_HOME/veka` (or `~/.config/veka`), or the `--data-dir` folder.
    static std::string ConfigDir();
    /// The app's persistent data folder (the save lives here).
    static std::string persistentDataPath() { return DataDir(); }
    /// Puts both data and preferences in `dir` (the `--data-dir` option); empty restores the defaults.
    static void SetDataDirOverride(const std::string& dir);
    static bool HasDataDirOverride();

    /// The folder holding `data/` and `assets/`: `$VEKA_CONTENT_DIR`, else the source tree it was built from.
    static std::string ContentRoot();
    static std::string DataPath(const std::string& relative) { return ContentRoot() + "/data/" + relative; }
    static std::string AssetsPath(const std::string& relative) { return ContentRoot() + "/assets/" + relative; }
    static void SetContentRootOverride(const std::string& dir);
};

}  // namespace veka
