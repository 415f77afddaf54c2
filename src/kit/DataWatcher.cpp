/*
 * Records the regular files under a folder once, at construction, and later compares their
 * modification times with the recorded ones. BeginFrame limits this to once per interval, while
 * Poll compares at once when called directly. Files created after construction are not picked up.
 */
#include "kit/DataWatcher.h"

#include <system_error>

namespace veka {

DataWatcher::DataWatcher(const std::string& folder, Changed onChange, std::chrono::milliseconds interval)
    : onChange_(std::move(onChange)), interval_(interval), next_(std::chrono::steady_clock::now() + interval) {
    std::error_code ec;
    const std::filesystem::path root(folder);
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        Watched w;
        w.path = it->path();
        w.relative = std::filesystem::relative(w.path, root, ec).generic_string();
        w.time = std::filesystem::last_write_time(w.path, ec);
        if (!ec) files_.push_back(std::move(w));
    }
    changed_.reserve(files_.size());
}

void DataWatcher::BeginFrame() {
    const auto now = std::chrono::steady_clock::now();
    if (now < next_) return;
    // Counted from now rather than from the missed deadline, so a long frame leads to one poll and
    // not to several in a row.
    next_ = now + interval_;
    Poll();
}

bool DataWatcher::Poll() {
    changed_.clear();
    for (Watched& w : files_) {
        std::error_code ec;
        const auto time = std::filesystem::last_write_time(w.path, ec);
        const bool present = !ec;
        // A file that stays missing is reported once, and its return is reported even if its time
        // is unchanged.
        if (present == w.present && (!present || time == w.time)) continue;
        w.present = present;
        if (present) w.time = time;
        changed_.push_back(w.relative);
    }
    if (changed_.empty()) return false;
    if (onChange_) onChange_(changed_);
    return true;
}

}  // namespace veka
