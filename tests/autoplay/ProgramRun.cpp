/*
 * Starts the program through the shell and gathers what it leaves behind. The constructor makes
 * the scratch folder, Run fills it and keeps the printed text, and the destructor removes it.
 */
#include "ProgramRun.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace veka::test {

namespace {
// Inside single quotes the shell leaves characters alone; a quote itself closes, is escaped and
// reopens: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}
}  // namespace

ProgramRun::ProgramRun() {
    static std::atomic<int> next{0};
    folder_ = std::filesystem::temp_directory_path() /
              ("veka-run-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
    // Process id and counter keep live folders apart, but a later process can get an old id, so
    // leftovers go first.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "data");
}

ProgramRun::~ProgramRun() {
    std::error_code ec;
    // The error code keeps the destructor from throwing.
    std::filesystem::remove_all(folder_, ec);
}

int ProgramRun::Run(const std::vector<std::string>& arguments) {
    std::string command = Quote(VEKA_PROGRAM) + " --headless --data-dir " + Quote(Path("data"));
    for (const std::string& a : arguments) command += " " + Quote(a);
    command += " > " + Quote(Path("output.txt")) + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(Path("output.txt"));
    std::ostringstream text;
    text << in.rdbuf();
    output_ = text.str();
    std::filesystem::remove(Path("output.txt"));
    // A program ended by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::optional<nlohmann::json> ProgramRun::Json(const std::string& name) const {
    std::ifstream in(Path(name));
    if (!in) return std::nullopt;
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

std::vector<std::string> ProgramRun::DataFiles() const {
    std::vector<std::string> files;
    // Subfolders are listed too, even empty ones.
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder_ / "data"))
        files.push_back(std::filesystem::relative(e.path(), folder_ / "data").string());
    return files;
}

}  // namespace veka::test
