/*
 * Checks that the folders under src/ depend on each other in one direction only. FolderOrder takes
 * the order from the root CMakeLists.txt, and Violations turns it into ranks, then reads the
 * sources line by line for quoted includes and the CMake files for veka_ library names. A
 * dependency on a folder of higher rank is reported with its file and line. Two narrower rules
 * cover the tournament controller and the separate levels.
 */
#include "LayerCheck.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace veka::layers {

namespace fs = std::filesystem;

// The first matching line wins, and the whole list has to stand on that line in lowercase letters,
// underscores and spaces. For example, foreach(sub kit mission) gives platform, kit, mission, app.
// Without a match, or when the file cannot be opened, the result is empty.
std::vector<std::string> FolderOrder(const fs::path& root) {
    std::ifstream in(root / "CMakeLists.txt");
    std::string line;
    static const std::regex list(R"(^\s*foreach\(sub\s+([a-z_ ]+)\))");
    std::smatch m;
    while (std::getline(in, line)) {
        if (!std::regex_search(line, m, list)) continue;
        std::vector<std::string> order{"platform"};
        std::istringstream words(m[1].str());
        for (std::string w; words >> w;) order.push_back(w);
        order.push_back("app");
        return order;
    }
    return {};
}

namespace {

struct Place {
    std::string folder;  // first folder under src/
    std::string level;   // the level's own folder under src/levels, else empty
};

// Between the mission layer and the menus, the tournament controller is reached through one narrow context.
constexpr const char* kController = "tournament/GameManager.h";
constexpr const char* kContext = "mission/MissionContext.cpp";
// The ranks from mission up to, but not including, menus fall under the rule.
constexpr const char* kContextFrom = "mission";
constexpr const char* kContextUntil = "menus";

// Expects a path relative to src/ with forward slashes. levels/cave/Door.h gives folder levels and
// level cave, while a file directly in levels/ leaves the level empty. Without a slash the whole
// text becomes the folder.
Place PlaceOf(const std::string& relative) {
    Place p;
    const auto slash = relative.find('/');
    p.folder = relative.substr(0, slash);
    if (p.folder == "levels" && slash != std::string::npos) {
        const auto next = relative.find('/', slash + 1);
        if (next != std::string::npos) p.level = relative.substr(slash + 1, next - slash - 1);
    }
    return p;
}

std::string FolderOfLibrary(const std::string& lib) {
    if (lib == "backends") return "platform";
    return lib;
}

}  // namespace

std::vector<std::string> Violations(const fs::path& root) {
    const std::vector<std::string> order = FolderOrder(root);
    std::vector<std::string> out;
    if (order.empty()) {
        // A missing list is reported as a violation, since an empty result would read as a pass.
        out.push_back((root / "CMakeLists.txt").string() + ": no foreach(sub ...) list of folders");
        return out;
    }
    std::map<std::string, int> rank;
    for (size_t i = 0; i < order.size(); ++i) rank[order[i]] = int(i);

    // Only quoted includes that start with a folder match; angle brackets and plain names such as
    // "LayerCheck.h" are passed over.
    static const std::regex include(R"(^\s*#\s*include\s*"([a-z_]+)/([^"]*)\")");
    static const std::regex library(R"(\bveka_([a-z_]+)\b)");
    const fs::path src = root / "src";
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(src))
        if (e.is_regular_file()) files.push_back(e.path());
    // Directory iteration has no set order, so sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());

    for (const fs::path& file : files) {
        const std::string relative = fs::relative(file, src).generic_string();
        const Place here = PlaceOf(relative);
        // Skips files outside the ordered folders, including those directly in src/. The test also
        // has to come before rank[...] is used, because looking up an unknown folder that way
        // would insert it with rank 0, the rank of platform.
        if (!rank.count(here.folder)) continue;
        const bool cmake = file.filename() == "CMakeLists.txt" || file.extension() == ".cmake";
        const bool code = file.extension() == ".h" || file.extension() == ".cpp";
        if (!cmake && !code) continue;
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string where = "src/" + relative + ":" + std::to_string(number) + ": ";
            if (code) {
                std::smatch m;
                if (!std::regex_search(line, m, include) || !rank.count(m[1].str())) continue;
                const Place there = PlaceOf(m[1].str() + "/" + m[2].str());
                const bool behindContext = rank.count(kContextFrom) && rank.count(kContextUntil) &&
                                           rank[here.folder] >= rank[kContextFrom] && rank[here.folder] < rank[kContextUntil];
                // At most one report is made per include, and the controller rule goes first. The
                // last branch lets a level include its own folder and shared, and it holds shared
                // to the same rule, so shared cannot include a level.
                if (behindContext && m[1].str() + "/" + m[2].str() == kController && relative != kContext)
                    out.push_back(where + here.folder + " includes " + kController + " outside " + kContext);
                else if (rank[there.folder] > rank[here.folder])
                    out.push_back(where + here.folder + " includes " + m[1].str() + "/" + m[2].str() + ", which comes after it");
                else if (here.folder == "levels" && there.folder == "levels" && !here.level.empty() &&
                         there.level != here.level && there.level != "shared")
                    out.push_back(where + "level " + here.level + " includes level " + there.level);
            } else {
                // Cuts off CMake comments, so a library mentioned in one does not count as a link.
                if (line.find('#') != std::string::npos) line = line.substr(0, line.find('#'));
                for (std::sregex_iterator it(line.begin(), line.end(), library), end; it != end; ++it) {
                    const std::string folder = FolderOfLibrary((*it)[1].str());
                    // Names that match no ordered folder are ignored. Backends count as platform
                    // here, so platform may link them.
                    if (!rank.count(folder) || folder == here.folder) continue;
                    if (rank[folder] > rank[here.folder])
                        out.push_back(where + here.folder + " links veka_" + (*it)[1].str() + ", which comes after it");
                }
            }
        }
    }
    return out;
}

}  // namespace veka::layers
