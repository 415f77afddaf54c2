/*
 * Takes an exclusive lock on a file in the data folder and keeps its descriptor open for as long
 * as the lock is held; the browser build locks nothing.
 */
#include "platform/services/DataFolderLock.h"

#include <cerrno>

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace veka {

DataFolderLock::~DataFolderLock() {
#if !defined(__EMSCRIPTEN__)
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
#endif
}

DataFolderLock::Result DataFolderLock::Acquire(const std::string& folder) {
#if defined(__EMSCRIPTEN__)
    (void)folder;
    return Result::held;  // one page, one game
#else
    if (fd_ >= 0) return Result::held;
    const std::string path = folder + "/" + kFileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Result::failed;
    // LOCK_NB makes the call return at once instead of waiting for the other holder; EWOULDBLOCK
    // tells that case from real errors.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? Result::busy : Result::failed;
    }
    fd_ = fd;
    return Result::held;
#endif
}

}  // namespace veka
