/*
 * Turns the text settings of a replay header into a typed launch request, and provides a temporary
 * data folder for the replay to play in. Reading stops at the first bad setting, with its name in
 * the problem text and no launch returned. The folder object owns its directory from construction
 * to destruction.
 */
#include "app/ReplayLaunch.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/TournamentTypes.h"

namespace veka {

namespace {
// An id of the header: empty (none), or a decimal number from 0 to 2^32-1, every byte a digit.
bool ReadId(const ReplayHeader& h, const char* key, std::optional<uint32_t>& out, std::string& problem) {
    const std::string text = h.Setting(key);
    if (text.empty()) return true;
    uint32_t value = 0;
    // Reading into an unsigned type refuses a minus sign, and 4294967296 is reported as out of
    // range instead of wrapping to 0. Comparing the end pointer refuses trailing text such as
    // "12a".
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        // At most 24 bytes of the value are quoted, so an oversized setting cannot swell the
        // message.
        problem = std::string("header setting \"") + key + "\" is not a whole number from 0 to 4294967295 (\"" +
                  text.substr(0, 24) + (text.size() > 24 ? "…" : "") + "\")";
        return false;
    }
    out = value;
    return true;
}
}  // namespace

std::optional<ReplayLaunch> ReplayLaunch::Read(const ReplayHeader& h, std::string& problem) {
    ReplayLaunch launch;
    const std::string kind = h.Setting("launch");
    // A header without a launch setting counts as a scene launch; any other unknown word is
    // refused.
    if (kind == "mission") launch.kind = Kind::Mission;
    else if (kind == "game") launch.kind = Kind::Game;
    else if (kind == "scene" || kind.empty()) launch.kind = Kind::Scene;
    else {
        problem = "header setting \"launch\" is not mission, game or scene";
        return std::nullopt;
    }
    const std::string state = h.Setting("state");
    if (!state.empty() && state != "fresh" && state != "saved") {
        problem = "header setting \"state\" is not fresh or saved";
        return std::nullopt;
    }
    // A missing state setting reads as fresh.
    launch.startedFromSavedState = state == "saved";
    launch.practiceControls = h.Setting("practiceControls") == "1";
    // Game and scene launches end here, so mission settings in such a header are neither read nor
    // checked. An empty scene is allowed for them but refused for a mission.
    if (launch.kind != Kind::Mission) {
        launch.scene = h.Setting("scene");
        return launch;
    }
    MissionPlan plan{h.Setting("scene"), std::nullopt, std::nullopt, DifficultyMode::NINJA, std::nullopt};
    if (plan.scene.empty()) {
        problem = "header setting \"scene\" is empty for a mission";
        return std::nullopt;
    }
    // Without a mode the plan keeps NINJA from its initialiser.
    if (const std::string mode = h.Setting("mode"); !mode.empty()) {
        const auto parsed = ParseEnum<DifficultyMode>(mode);
        if (!parsed) {
            problem = "header setting \"mode\" is not APPRENTI, NINJA or ELITE";
            return std::nullopt;
        }
        plan.mode = *parsed;
    }
    // An absent id leaves the field unset, which differs from an id of 0. The mission is read
    // first, so its fault is the one reported when both are bad.
    if (!ReadId(h, "mission", plan.mission, problem) || !ReadId(h, "character", plan.character, problem)) return std::nullopt;
    // Recordings made before missions were told apart by competition name none: the first holding the id.
    if (const std::string competition = h.Setting("competition"); !competition.empty()) {
        const auto parsed = ParseEnum<MissionType>(competition);
        if (!parsed) {
            problem = "header setting \"competition\" names no competition";
            return std::nullopt;
        }
        plan.competition = *parsed;
    }
    launch.plan = plan;
    return launch;
}

FreshStateFolder::FreshStateFolder() {
    std::error_code ec;
    std::string base = std::filesystem::temp_directory_path(ec).string();
    if (ec || base.empty()) base = "/tmp";
    std::string name = base + "/veka-replay-XXXXXX";
    // mkdtemp replaces the six X characters inside the string's own buffer, so name holds the real
    // path afterwards. On failure path_ stays empty, which callers must check before using the
    // folder.
    if (::mkdtemp(name.data())) path_ = name;  // created 0700, owned by this user
}

FreshStateFolder::~FreshStateFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed deletion from being thrown out of the destructor. The
    // path test leaves nothing to delete when no folder was made.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace veka
