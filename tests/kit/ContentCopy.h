#pragma once
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/services/StoragePaths.h"

namespace veka::test {

/// A scratch copy of the shipped data/ (assets linked) that the game reads while it lives, for tests
/// that damage or edit content.
class ContentCopy {
public:
    ContentCopy() {
        static std::atomic<int> serial{0};
        root_ = std::filesystem::temp_directory_path() /
                ("veka-content-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
        const std::filesystem::path source(StoragePaths::ContentRoot());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        std::filesystem::copy(source / "data", root_ / "data", std::filesystem::copy_options::recursive);
        std::filesystem::create_directory_symlink(source / "assets", root_ / "assets");
        StoragePaths::SetContentRootOverride(root_.string());
    }
    ~ContentCopy() {
        StoragePaths::SetContentRootOverride("");
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    std::filesystem::path Data(const std::string& relative) const { return root_ / "data" / relative; }
    std::string Read(const std::string& relative) const {
        std::ifstream in(Data(relative));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    /// Writes the file and moves its time on, so that a watcher sees the change however fast it comes.
    void Write(const std::string& relative, const std::string& text) const {
        const auto before = std::filesystem::exists(Data(relative)) ? std::filesystem::last_write_time(Data(relative))
                                                                     : std::filesystem::file_time_type::clock::now();
        std::ofstream(Data(relative), std::ios::trunc) << text;
        std::filesystem::last_write_time(Data(relative), before + std::chrono::seconds(1));
    }
    /// Replaces the first `from` of the file with `to`.
    void Edit(const std::string& relative, const std::string& from, const std::string& to) const {
        std::string text = Read(relative);
        const size_t at = text.find(from);
        if (at == std::string::npos) throw std::runtime_error(relative + " has no \"" + from + "\"");
        text.replace(at, from.size(), to);
        Write(relative, text);
    }
    void Remove(const std::string& relative) const { std::filesystem::remove(Data(relative)); }

private:
    std::filesystem::path root_;
};

}  // namespace veka::test
