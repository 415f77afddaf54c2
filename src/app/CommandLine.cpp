/*
 * Checks a scene name and a window size given as text against the game's own tables. Scene names
 * come from one list, built afresh on each call from the registered levels plus a few fixed
 * extras, so matching and listing agree on what exists. The scene table must be installed in
 * SceneRegistry beforehand, or the name functions throw. Size parsing needs no table.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

#include "app/SceneRegistry.h"
#include "levels/practice/PracticeScene.h"
#include "platform/core/SceneManager.h"
#include "scenes/SceneTable.h"

namespace veka {

namespace {

/// The names `--scene` accepts besides the levels of the scene table.
const std::vector<std::string>& ExtraNames() {
    // These are listed without asking the scene manager whether they are registered.
    static const std::vector<std::string> names = {kPracticeSceneName, "sample", "engine-sample"};
    return names;
}

bool SameLetters(const std::string& a, const std::string& b) {
    // Sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts matter because std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::vector<std::string> AllNames(const SceneManager& scenes) {
    std::vector<std::string> names;
    for (const auto& entry : SceneRegistry::Table().LevelMap)
        if (scenes.IsRegistered(entry.value)) names.push_back(scenes.NameOf(entry.value));
    for (const std::string& extra : ExtraNames()) names.push_back(extra);
    return names;
}

// The whole text must be consumed: "720" passes, while "720p", " 720" and "+720" fail. A minus
// sign is accepted, so callers check the range. On failure out may already hold the leading
// digits.
bool WholeNumber(const std::string& text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

std::string CommandLine::CanonicalScene(const SceneManager& scenes, const std::string& requested) {
    for (const std::string& name : AllNames(scenes))
        if (SameLetters(name, requested)) return name;
    // An unknown name is handed back as typed, so this function does not report an error itself.
    return requested;
}

std::string CommandLine::SceneNames(const SceneManager& scenes) {
    std::string out;
    for (const std::string& name : AllNames(scenes)) out += (out.empty() ? "" : ", ") + name;
    return out;
}

bool CommandLine::ParseSize(const std::string& text, int& width, int& height, std::string& problem) {
    const auto x = text.find_first_of("xX");
    int w = 0, h = 0;
    // For "1280x720" the x is at 4, giving "1280" and "720". The npos test must come first because
    // x + 1 would wrap to 0. A second x, as in "1280x720x2", leaves "720x2", which is refused.
    if (x == std::string::npos || !WholeNumber(text.substr(0, x), w) || !WholeNumber(text.substr(x + 1), h)) {
        problem = "--size: expected WxH, for instance 1280x720, not \"" + text + "\"";
        return false;
    }
    // The limits are inclusive, so 400x300 passes and 399x300 does not. Negative numbers are
    // refused here as well.
    if (w < kMinWidth || h < kMinHeight) {
        problem = "--size: " + text + " is too small: the window needs at least " + std::to_string(kMinWidth) + "x" +
                  std::to_string(kMinHeight);
        return false;
    }
    // Written only after both checks, so a refused size leaves the caller's values untouched.
    width = w;
    height = h;
    return true;
}

}  // namespace veka
