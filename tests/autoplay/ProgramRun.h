#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace veka::test {

/// Runs the real program in a scratch folder of its own and keeps what it said.
class ProgramRun {
public:
    /// A fresh folder under the system's temporary folder, removed with the object.
    ProgramRun();
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    /// Runs `veka --headless --data-dir <folder>/data <arguments>`; returns its exit code.
    int Run(const std::vector<std::string>& arguments);
    /// What the last run wrote to stdout and stderr.
    const std::string& output() const { return output_; }
    /// A JSON file of the folder, or none when it is missing or not JSON.
    std::optional<nlohmann::json> Json(const std::string& name) const;
    /// The files the program left in its data folder.
    std::vector<std::string> DataFiles() const;

private:
    std::filesystem::path folder_;
    std::string output_;
};

}  // namespace veka::test
