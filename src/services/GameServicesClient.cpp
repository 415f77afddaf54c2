/*
 * Answers saved-game requests through a queue: each call posts a lambda, and the callbacks and
 * login events fire later from `Poll`. The offline client answers sign-in, open, read and write
 * with a failure. The folder client also does its file work inside the queued lambdas, so disk
 * access happens during `Poll` and in the order of the requests. Only opening checks the sign-in;
 * reading, writing and deleting need just an open `SavedGame`.
 */
#include "services/GameServicesClient.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/services/AtomicFile.h"
#include "platform/services/Log.h"

namespace veka {

void GameServicesClient::Poll() {
    if (pending_.empty()) return;
    // Swapping first lets an answer call `Post` while the loop runs: the new entry lands in
    // `pending_`, not in the vector being iterated, and waits for the next `Poll`.
    running_.swap(pending_);
    for (auto& answer : running_) answer();
    running_.clear();
}

void OfflineGameServicesClient::Authenticate() {
    // Capturing `this` works because the queue is a member of the client and goes away with it.
    Post([this] { userLoginFailed.Invoke(); });
}

void OfflineGameServicesClient::OpenWithAutomaticConflictResolution(const std::string&, OpenCallback callback) {
    Post([callback = std::move(callback)] { callback(nullptr, "not signed in"); });
}

void OfflineGameServicesClient::ReadBinaryData(std::shared_ptr<SavedGame> game, ReadCallback callback) {
    Post([game, callback = std::move(callback)] { callback(game, {}, "not signed in"); });
}

void OfflineGameServicesClient::WriteBinaryData(std::shared_ptr<SavedGame> game, std::vector<uint8_t>, WriteCallback callback) {
    Post([game, callback = std::move(callback)] { callback(game, "not signed in"); });
}

FolderGameServicesClient::FolderGameServicesClient(std::string folder, std::string userId)
    : folder_(std::move(folder)), userId_(std::move(userId)) {}

void FolderGameServicesClient::Authenticate() {
    Post([this] {
        // An empty folder name is turned down first, since `PathOf` would then point at the file
        // system root. Creating or replacing a file needs both write and search permission on its
        // directory, hence the two access bits.
        signedIn_ = !folder_.empty() && AtomicFile::EnsureFolder(folder_) && access(folder_.c_str(), W_OK | X_OK) == 0;
        if (signedIn_) {
            userLoginSucceeded.Invoke();
        } else {
            Log::Warning("cloud saved games: " + folder_ + " is not a writable folder; playing offline");
            userLoginFailed.Invoke();
        }
    });
}

void FolderGameServicesClient::OpenWithAutomaticConflictResolution(const std::string& name, OpenCallback callback) {
    Post([this, name, callback = std::move(callback)] {
        if (!signedIn_) return callback(nullptr, "not signed in");
        struct stat st {};
        // A missing file is accepted, as a new player has none yet and opening creates nothing.
        // Only something present that is not a regular file, such as a directory, is refused.
        if (stat(PathOf(name).c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return callback(nullptr, PathOf(name) + " is not a file");
        AtomicFile::RemoveStaleTemporaries(folder_, name);
        auto game = std::make_shared<SavedGame>();
        game->name = name;
        // Nothing in this client sets the flag back, so one handle serves later reads and writes,
        // even after `Delete`.
        game->isOpen = true;
        callback(game, {});
    });
}

void FolderGameServicesClient::ReadBinaryData(std::shared_ptr<SavedGame> game, ReadCallback callback) {
    Post([this, game, callback = std::move(callback)] {
        if (!game || !game->isOpen) return callback(game, {}, "the saved game is not open");
        const std::string path = PathOf(game->name);
        struct stat st {};
        if (stat(path.c_str(), &st) != 0) {
            if (errno == ENOENT) return callback(game, {}, {});
            return callback(game, {}, path + ": " + std::strerror(errno));
        }
        // Checked before the buffer is allocated. The limit is 16 << 20 = 16777216 bytes, and a
        // file of exactly that size still passes.
        if (static_cast<uint64_t>(st.st_size) > kMaxSavedGameBytes)
            return callback(game, {}, path + " is larger than " + std::to_string(kMaxSavedGameBytes) + " bytes");
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> data(static_cast<size_t>(st.st_size));
        // A file that ends before the size `stat` gave makes the read fail, so partial data is not
        // handed out. A zero-length file reads zero bytes successfully and yields empty data
        // without an error.
        if (!in || !in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size())))
            return callback(game, {}, path + ": read failed");
        callback(game, data, {});
    });
}

void FolderGameServicesClient::WriteBinaryData(std::shared_ptr<SavedGame> game, std::vector<uint8_t> data, WriteCallback callback) {
    Post([this, game, data = std::move(data), callback = std::move(callback)] {
        if (!game || !game->isOpen) return callback(game, "the saved game is not open");
        std::string error;
        if (!AtomicFile::Write(PathOf(game->name), data, &error)) return callback(game, error);
        AtomicFile::RemoveStaleTemporaries(folder_, game->name);
        callback(game, {});
    });
}

void FolderGameServicesClient::Delete(std::shared_ptr<SavedGame> game) {
    Post([this, game] {
        // Queued like the rest, so a delete asked after a write also runs after it. It has no
        // callback to report to.
        if (game && game->isOpen) std::remove(PathOf(game->name).c_str());
    });
}

}  // namespace veka
