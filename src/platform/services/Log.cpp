/*
 * Sends each log line to the console, to an open log file and to the active captures, each
 * independently of the others. The file, the two console switches and the innermost capture are
 * shared by the whole process. Quiet mode silences the console only.
 */
#include "platform/services/Log.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veka {
namespace {
FILE* g_file = nullptr;
bool g_quiet = false;
bool g_verbose = false;
Log::Capture* g_capture = nullptr;

const char* Prefix(Log::Level level) {
    switch (level) {
        case Log::Level::Warning: return "warning: ";
        case Log::Level::Error: return "error: ";
        default: return "";
    }
}
}  // namespace

void Log::Write(Level level, std::string_view text) {
    // Info needs verbose mode to show here; levels other than these three reach only the file and
    // the captures.
    const bool console = level == Level::Warning || level == Level::Error || (level == Level::Info && g_verbose);
    if (!g_quiet && console) std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
    if (g_file) {
        std::fprintf(g_file, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
        // Flushed line by line, so the last lines before a crash are in the file.
        std::fflush(g_file);
    }
    // Nested captures form a chain, and each one gets the line, without its prefix.
    for (Capture* c = g_capture; c; c = c->previous_) c->lines_.emplace_back(text);
}

bool Log::OpenFile(const std::string& path) {
    // Closing first means that the warnings below do not go to the old file, and that a failed
    // open leaves no file in use.
    CloseFile();
    namespace fs = std::filesystem;
    std::error_code ec;
    // A link could lead the log into any file the player can write; a pipe would block until read.
    if (const auto st = fs::symlink_status(path, ec); fs::exists(st) && !fs::is_regular_file(st)) {
        Warning("log: " + path + " is not a file; logging to the console only");
        return false;
    }
    // One previous run is kept beside it, so the log never grows without end.
    if (fs::is_regular_file(fs::symlink_status(path, ec)) && fs::file_size(path, ec) > kMaxFileBytes)
        fs::rename(path, path + ".1", ec);
    // The path may have changed since the check above: O_NOFOLLOW refuses a link, O_NONBLOCK keeps
    // a pipe from blocking, and fstat then examines what was really opened.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    struct stat opened {};
    if (fd >= 0 && (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))) {
        ::close(fd);
        Warning("log: " + path + " is not a file; logging to the console only");
        return false;
    }
    // On success the stream owns the descriptor, and CloseFile closes both.
    if (fd >= 0) g_file = ::fdopen(fd, "a");
    if (!g_file) {
        // close may change errno before the warning uses it.
        const int saved = errno;
        if (fd >= 0) ::close(fd);
        Warning("log: cannot write " + path + " (" + std::strerror(saved) + "); logging to the console only");
    }
    return g_file != nullptr;
}

void Log::CloseFile() {
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}

void Log::SetQuiet(bool quiet) { g_quiet = quiet; }

void Log::SetVerbose(bool verbose) { g_verbose = verbose; }

Log::Capture::Capture() : previous_(g_capture) { g_capture = this; }

Log::Capture::~Capture() {
    // Captures are scoped, so the innermost is always the one going away.
    g_capture = previous_;
}

bool Log::Capture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

size_t Log::Capture::Count(std::string_view fragment) const {
    size_t n = 0;
    for (const auto& line : lines_)
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace veka
