#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veka {

/// Files written so that a crash or a full disk never leaves a half-written one: the bytes go to a
/// temporary file in the same folder, are flushed to disk, and the temporary is renamed over the old file.
class AtomicFile {
public:
    enum class Step { Create, Write, Flush, Rename, FlushFolder };

    /// Replaces `path` with `bytes`; on failure the old file is untouched and `error` says why.
    static bool Write(const std::string& path, std::string_view bytes, std::string* error = nullptr);
    static bool Write(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error = nullptr) {
        return Write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
    }
    /// The whole file, or nothing when it cannot be read, is not a plain file (a pipe would block, a device
    /// never end) or is larger than `kMaxReadBytes`.
    static std::optional<std::string> Read(const std::string& path);
    static constexpr uintmax_t kMaxReadBytes = uintmax_t(64) << 20;
    /// Creates a folder and its parents; true when it exists afterwards.
    static bool EnsureFolder(const std::string& path);
    enum class FolderState { Ready, CannotCreate, Refused };
    /// A folder for the player's own files: the missing parts are created 0700; an existing folder (or the
    /// link standing for it) owned by another user, or that is not a folder, is refused.
    static FolderState EnsurePrivateFolder(const std::string& path, std::string* error = nullptr);
    /// Copies `path` to `aside` without following a link planted at `aside` (written beside it, then renamed
    /// into place); moves it when it cannot be read. True when `aside` holds it.
    static bool SetAside(const std::string& path, const std::string& aside);
    /// A write past the file-size limit fails with an error instead of killing the process.
    static void IgnoreFileSizeSignal();
    /// Deletes the temporary files that interrupted writes of `folder`/`baseName` left behind: plain files
    /// named exactly as Write names them ("." + baseName + "." + six letters or digits), nothing else.
    static void RemoveStaleTemporaries(const std::string& folder, std::string_view baseName);

    /// Tests: called before each step; returning false stops the write there, as a crash would.
    static inline std::function<bool(Step)> faultHook;
};

}  // namespace veka
