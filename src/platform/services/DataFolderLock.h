#pragma once
#include <string>

namespace veka {

/// Holds the data folder for one running game, so that a second copy cannot overwrite the first one's
/// save: an advisory lock on a file in the folder, released when the holder ends (or the process dies).
class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    static constexpr const char* kFileName = "veka.lock";

    enum class Result { held, busy, failed };
    /// Takes the lock of `folder`; `busy` when another holder has it, `failed` when the file cannot be opened.
    Result Acquire(const std::string& folder);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace veka
