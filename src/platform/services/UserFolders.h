#pragma once
#include <string>

namespace veka {

/// The player's own folders, as the desktop names them in `user-dirs.dirs`.
class UserFolders {
public:
    /// Where shared pictures go: the XDG pictures folder (as `xdg-user-dir PICTURES` finds it, read without
    /// a shell), else the data folder; under `--data-dir`, that folder. Made when missing.
    static std::string PicturesDir();
    /// The folder `XDG_<name>_DIR` names in the text of a `user-dirs.dirs`: "$HOME/…" or an absolute path,
    /// quoted, with backslash escapes. Empty when absent, in another form, or the home folder itself.
    static std::string ParseUserDir(const std::string& fileText, const std::string& name, const std::string& home);
    /// `$XDG_CONFIG_HOME/user-dirs.dirs`, or `~/.config/user-dirs.dirs`.
    static std::string UserDirsFile();
};

}  // namespace veka
