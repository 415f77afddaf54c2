#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/Event.h"

namespace veka {

/// A saved game of the cloud store, as the client hands it out once opened.
struct SavedGame {
    std::string name;
    bool isOpen = false;
};

/// The platform's game-services client: sign-in and the cloud saved-game store. Answers arrive as
/// callbacks from `Poll`, which the game calls on the main loop; an empty error text means success.
class GameServicesClient {
public:
    using OpenCallback = std::function<void(std::shared_ptr<SavedGame>, const std::string& error)>;
    using ReadCallback = std::function<void(std::shared_ptr<SavedGame>, const std::vector<uint8_t>& data, const std::string& error)>;
    using WriteCallback = std::function<void(std::shared_ptr<SavedGame>, const std::string& error)>;

    virtual ~GameServicesClient() = default;

    Event<> userLoginSucceeded;
    Event<> userLoginFailed;

    /// Initialises and signs in; the result comes as one of the two events.
    virtual void Authenticate() = 0;
    virtual std::string LocalUserId() const = 0;
    virtual void OpenWithAutomaticConflictResolution(const std::string& name, OpenCallback callback) = 0;
    virtual void ReadBinaryData(std::shared_ptr<SavedGame> game, ReadCallback callback) = 0;
    virtual void WriteBinaryData(std::shared_ptr<SavedGame> game, std::vector<uint8_t> data, WriteCallback callback) = 0;
    virtual void Delete(std::shared_ptr<SavedGame> game) = 0;

    /// Delivers the answers that are ready, on the calling (main) thread.
    void Poll();

protected:
    /// Queues an answer for the next `Poll`.
    void Post(std::function<void()> answer) { pending_.push_back(std::move(answer)); }

private:
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

/// No game services: the sign-in attempt ends in failure and there is no cloud.
class OfflineGameServicesClient : public GameServicesClient {
public:
    void Authenticate() override;
    std::string LocalUserId() const override { return {}; }
    void OpenWithAutomaticConflictResolution(const std::string& name, OpenCallback callback) override;
    void ReadBinaryData(std::shared_ptr<SavedGame> game, ReadCallback callback) override;
    void WriteBinaryData(std::shared_ptr<SavedGame> game, std::vector<uint8_t> data, WriteCallback callback) override;
    void Delete(std::shared_ptr<SavedGame>) override {}
};

/// A folder (a synced one, for instance) stands for the cloud saved-game store: each saved game is a file.
class FolderGameServicesClient : public GameServicesClient {
public:
    /// A saved game larger than this is refused as a read failure.
    static constexpr size_t kMaxSavedGameBytes = 16u << 20;

    FolderGameServicesClient(std::string folder, std::string userId);

    /// Signs in when the folder exists (or can be made) and can be written.
    void Authenticate() override;
    std::string LocalUserId() const override { return userId_; }
    void OpenWithAutomaticConflictResolution(const std::string& name, OpenCallback callback) override;
    /// A saved game that has no file yet reads as no data.
    void ReadBinaryData(std::shared_ptr<SavedGame> game, ReadCallback callback) override;
    void WriteBinaryData(std::shared_ptr<SavedGame> game, std::vector<uint8_t> data, WriteCallback callback) override;
    void Delete(std::shared_ptr<SavedGame> game) override;

    std::string PathOf(const std::string& name) const { return folder_ + "/" + name; }

private:
    bool signedIn_ = false;
    std::string folder_;
    std::string userId_;
};

}  // namespace veka
