/*
 * Replaces whole files by way of a temporary one beside them, and reads files back up to a size
 * limit. A write creates the temporary, fills it, flushes it, sets its mode, closes it, renames it
 * over the target and then flushes the folder, so a failure before the rename leaves the target as
 * it was. The test hook is asked ahead of the main steps and can stop the write there. The names
 * given to temporaries follow one fixed pattern, by which leftovers are later recognised and
 * deleted. Error texts are built from errno, so its value has to survive any cleanup.
 */
#include "platform/services/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/StorageSync.h"

namespace veka {

namespace {
bool Proceed(AtomicFile::Step step) { return !AtomicFile::faultHook || AtomicFile::faultHook(step); }

// Reads errno, so no other call that may change it can come between the failure and this one. The
// result is false, for callers to return directly.
bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

// A temporary is "." + the target's name + "." + the six letters or digits mkstemp puts in place of the X's.
constexpr std::string_view kTemporaryTemplate = "XXXXXX";

std::string TemporaryPrefix(std::string_view baseName) { return "." + std::string(baseName) + "."; }

// For "save.json" the prefix ".save.json." has 11 characters, so ".save.json.a1B2c3" with 17
// matches, while ".save.json.bak" with 14 does not.
bool IsTemporaryOf(std::string_view name, std::string_view baseName) {
    const std::string prefix = TemporaryPrefix(baseName);
    if (name.size() != prefix.size() + kTemporaryTemplate.size() || !name.starts_with(prefix)) return false;
    for (const char c : name.substr(prefix.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}
}  // namespace

bool AtomicFile::Write(const std::string& path, std::string_view bytes, std::string* error) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    // A bare file name has no parent path, so its temporary goes to the current folder. Staying
    // beside the target matters because a rename cannot cross file systems.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temp = (folder / (TemporaryPrefix(target.filename().string()) + std::string(kTemporaryTemplate))).string();

    if (!Proceed(Step::Create)) return Fail(error, "interrupted before creating " + temp);
    // mkstemp replaces the X's inside `temp` itself, so from here on `temp` is the real file's
    // name.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return Fail(error, "cannot create a temporary file in " + folder.string());
    auto abandon = [&](const std::string& what) {
        // close and unlink may change errno, and Fail must describe the first error.
        const int saved = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        errno = saved;
        return Fail(error, what);
    };

    if (!Proceed(Step::Write)) {
        // A crash mid-write leaves half the bytes in the temporary file, never in the target.
        (void)!::write(fd, bytes.data(), bytes.size() / 2);
        ::close(fd);
        // No call has failed here, so errno is given a value for Fail to describe. The temporary
        // stays behind, as after a real crash.
        errno = EINTR;
        return Fail(error, "interrupted while writing " + temp);
    }
    size_t done = 0;
    // One write may take only part of the bytes: if 4 of 10 are taken, the next call offers the
    // other 6 from offset 4. Empty input skips the loop and gives an empty file.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon("cannot write " + temp);
        }
        done += size_t(n);
    }
    if (!Proceed(Step::Flush)) {
        ::close(fd);
        errno = EINTR;
        return Fail(error, "interrupted before flushing " + temp);
    }
    // The data must be on disk before the rename, or a power cut could leave the new name on
    // incomplete contents.
    if (::fsync(fd) != 0) return abandon("cannot flush " + temp);
    // mkstemp creates the file as 0600, so the wider mode has to be set explicitly.
    if (::fchmod(fd, 0644) != 0) return abandon("cannot set the mode of " + temp);
    // `abandon` is not used here because it would close the descriptor a second time.
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        return Fail(error, "cannot close " + temp);
    }
    if (!Proceed(Step::Rename)) {
        errno = EINTR;
        return Fail(error, "interrupted before renaming " + temp);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        return Fail(error, "cannot replace " + path);
    }
    if (!Proceed(Step::FlushFolder)) {
        errno = EINTR;
        return Fail(error, "interrupted before flushing " + folder.string());
    }
    // Flushing the folder makes the rename itself durable. This is best effort: the new file is
    // already in place, so a failure here is not reported.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    StorageSync::Flush();
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxReadBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // Inserting an empty buffer sets the fail bit on `ss`, not on `in`, so an empty file gives an
    // empty string rather than nothing.
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

// A leftover looks the same as the temporary of a write in progress, so no write of this file may
// be running. Names are collected first, so the folder does not change while it is being listed.
void AtomicFile::RemoveStaleTemporaries(const std::string& folder, std::string_view baseName) {
    namespace fs = std::filesystem;
    std::vector<fs::path> stale;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (IsTemporaryOf(it->path().filename().string(), baseName) && it->symlink_status(kind).type() == fs::file_type::regular)
            stale.push_back(it->path());
    }
    for (const fs::path& p : stale) fs::remove(p, ec);
}

AtomicFile::FolderState AtomicFile::EnsurePrivateFolder(const std::string& path, std::string* error) {
    namespace fs = std::filesystem;
    auto refuse = [&](FolderState state, const std::string& why) {
        if (error) *error = path + ": " + why;
        return state;
    };
    if (path.empty()) return refuse(FolderState::CannotCreate, "no folder");
    fs::path built;
    // Builds the path part by part: "/a/b" tries "/", "/a" and "/a/b". Parts that exist already
    // keep their mode.
    for (const fs::path& part : fs::path(path)) {
        built /= part;
        // The browser's file system answers EINVAL, not EEXIST, for its root.
        if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST && !(errno == EINVAL && built == built.root_path()))
            return refuse(FolderState::CannotCreate, std::string("cannot be created (") + std::strerror(errno) + ")");
    }
    // lstat describes a link itself and stat what it points to; both owners are checked below. For
    // a plain folder the two agree.
    struct stat link {}, target {};
    if (::lstat(path.c_str(), &link) != 0 || ::stat(path.c_str(), &target) != 0)
        return refuse(FolderState::CannotCreate, std::string("cannot be read (") + std::strerror(errno) + ")");
    if (!S_ISDIR(target.st_mode)) return refuse(FolderState::Refused, "is not a folder");
    if (link.st_uid != ::geteuid() || target.st_uid != ::geteuid())
        return refuse(FolderState::Refused, "belongs to another user (uid " + std::to_string(target.st_uid) + ")");
    return FolderState::Ready;
}

bool AtomicFile::SetAside(const std::string& path, const std::string& aside) {
    // Write ends in a rename, which replaces a link at `aside` instead of following it. After a
    // copy the original stays at `path`; only the fallback below moves it.
    if (const auto bytes = Read(path)) return Write(aside, *bytes);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);  // a rename replaces a link in its place, never what it points to
    return !ec;
}

// The signal's default action ends the process. Once ignored, the write call returns an error that
// Write can report; the setting holds for the whole process.
void AtomicFile::IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

bool AtomicFile::EnsureFolder(const std::string& path) {
    std::error_code ec;
    // The result is ignored because it is also false for a folder that already exists; the check
    // below decides.
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

}  // namespace veka
