/*
 * Finds the folder for shared pictures by reading the desktop's own settings file without running
 * a shell. `PicturesDir` loads the text, `ParseUserDir` picks and expands the assignment, and
 * `Unquote` accepts only the small part of shell quoting it can reproduce. A value that fails a
 * check leads to the data folder in the end.
 */
#include "platform/services/UserFolders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/Log.h"
#include "platform/services/StoragePaths.h"

namespace veka {

namespace {

std::string Home() {
    const char* home = std::getenv("HOME");
    // A relative HOME counts as unset.
    return home && *home == '/' ? home : "";
}

/// The quoted value after `=`, unescaped; false for an unquoted, unterminated or shell-expanded one.
bool Unquote(const std::string& raw, std::string& out) {
    size_t i = 0;
    while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t')) ++i;
    if (i >= raw.size() || raw[i] != '"') return false;
    out.clear();
    bool first = true;
    for (++i; i < raw.size(); ++i) {
        const char c = raw[i];
        // Whatever follows the closing quote is ignored.
        if (c == '"') return true;
        if (static_cast<unsigned char>(c) < ' ') return false;
        if (c == '\\') {
            if (++i >= raw.size()) return false;
            out += raw[i];
        } else if (c == '$') {
            // Only a leading $HOME is expanded; anything else would need a shell.
            if (!first || raw.compare(i, 5, "$HOME") != 0) return false;
            // The name is kept here and replaced by the real folder in `ParseUserDir`.
            out += "$HOME";
            // Four here and one from the loop step over the five characters of `$HOME`.
            i += 4;
        } else if (c == '`') {
            return false;
        } else {
            out += c;
        }
        first = false;
    }
    return false;
}

}  // namespace

std::string UserFolders::ParseUserDir(const std::string& fileText, const std::string& name, const std::string& home) {
    const std::string key = "XDG_" + name + "_DIR=";
    std::istringstream lines(fileText);
    std::string found;
    for (std::string line; std::getline(lines, line);) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        // The key includes the `=`, so a line with a space before it does not match.
        if (line.compare(start, key.size(), key) != 0) continue;
        std::string value;
        // An unusable line is skipped without clearing `found`, so an earlier good assignment
        // still counts.
        if (!Unquote(line.substr(start + key.size()), value)) continue;
        if (value.rfind("$HOME", 0) == 0) {
            const std::string rest = value.substr(5);
            // Refuses a longer variable name: `$HOMEWORK` leaves `WORK`, which does not start with
            // a slash.
            if (!rest.empty() && rest.front() != '/') continue;
            if (home.empty()) continue;
            value = home + rest;
        } else if (value.empty() || value.front() != '/') {
            continue;
        }
        found = value;  // the last assignment wins, as when the file is sourced
    }
    while (found.size() > 1 && found.back() == '/') found.pop_back();
    // Both sides lose trailing slashes before the comparison, so `"$HOME/"` still counts as the
    // home folder and gives an empty result. With home `/u`, `"$HOME/Pics/"` becomes `/u/Pics`. A
    // lone `/` is kept.
    std::string homeTrimmed = home;
    while (homeTrimmed.size() > 1 && homeTrimmed.back() == '/') homeTrimmed.pop_back();
    if (found == homeTrimmed) return "";
    return found;
}

std::string UserFolders::UserDirsFile() {
    if (const char* v = std::getenv("XDG_CONFIG_HOME"); v && *v == '/') return std::string(v) + "/user-dirs.dirs";
    return Home() + "/.config/user-dirs.dirs";
}

std::string UserFolders::PicturesDir() {
    const std::string fallback = StoragePaths::DataDir();
    std::error_code ec;
    // With an override the user's settings file is not even read, so everything stays in the given
    // folder.
    if (!StoragePaths::HasDataDirOverride()) {
        std::ifstream in(UserDirsFile());
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            const std::string dir = ParseUserDir(text.str(), "PICTURES", Home());
            if (!dir.empty()) {
                // The error is not checked here, because the next test decides: the folder must
                // exist now, whether it was just made or already there.
                std::filesystem::create_directories(dir, ec);
                if (std::filesystem::is_directory(dir, ec)) return dir;
                Log::Warning("Pictures folder " + dir + " cannot be used; pictures go to " + fallback);
            }
        }
    }
    std::filesystem::create_directories(fallback, ec);
    return fallback;
}

}  // namespace veka
