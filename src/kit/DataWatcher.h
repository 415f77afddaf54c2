#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace veka {

/// Watches the files under a folder by their modification times, a few times a second of real time,
/// and reports the ones that changed (or went). Polling allocates nothing while nothing changes.
class DataWatcher : public EngineSystem {
public:
    /// Receives the changed files, relative to the folder ("ui/practice.json").
    using Changed = std::function<void(const std::vector<std::string>& relative)>;

    DataWatcher(const std::string& folder, Changed onChange, std::chrono::milliseconds interval = std::chrono::milliseconds(250));

    void BeginFrame() override;
    /// Compares every file with its last time now; reports and returns true when some changed.
    bool Poll();
    size_t watchedCount() const { return files_.size(); }

private:
    struct Watched {
        std::filesystem::path path;
        std::string relative;
        std::filesystem::file_time_type time;
        bool present = true;
    };
    std::vector<Watched> files_;
    std::vector<std::string> changed_;
    Changed onChange_;
    std::chrono::milliseconds interval_;
    std::chrono::steady_clock::time_point next_;
};

}  // namespace veka
