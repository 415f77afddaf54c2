#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/PerEngine.h"
#include "platform/core/Singleton.h"
#include "platform/events/Event.h"
#include "services/GameServicesClient.h"

namespace veka {

/// Signs the player in to the game services at start and moves the save to and from the cloud
/// saved-game store as one block of bytes. Kept across scene loads.
class GameServicesManager : public Singleton<GameServicesManager> {
public:
    /// Suffix of the cloud saved game's name (a scene setting).
    std::string version = "1_0_0";

    /// Which client a new manager uses: the folder client over `cloudDir` when it is set (`--cloud-dir`),
    /// else the offline client. `userId` is the folder client's local user id.
    static void UseCloudFolder(std::string cloudDir, std::string userId = "local-player");
    /// The folder standing for the cloud store (`UseCloudFolder`), empty when there is none.
    static const std::string& CloudFolder();
    /// Tests: the client the next manager takes (overrides the configured one once).
    static void SetNextClient(std::unique_ptr<GameServicesClient> client);

    static bool IsInitialized() { return _isInitialized; }
    bool IsTryToConnect() const { return isTryToConnect; }
    const std::string& Version() const { return version; }
    std::string SavedGameName() const { return "VEKA_Saved_Game_" + version; }
    /// The signed-in user's id.
    std::string LocalUserId() const;

    void SaveGame(std::vector<uint8_t> data);
    void LoadGame(std::function<void(const std::vector<uint8_t>&)> onLoaded);
    void DeleteGame();

    GameServicesClient* Client() const { return client_.get(); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OpenSavedGame();
    void WriteSavedGame(std::shared_ptr<SavedGame> savedGame, std::vector<uint8_t> data);
    void ReadSavedGame(std::shared_ptr<SavedGame> savedGame);
    void OnLoginSucceeded();
    void OnLoginFailed();

    static inline PerEngine<bool> _isInitialized{false};
    bool isTryToConnect = false;
    std::shared_ptr<SavedGame> mySavedGame;
    std::function<void(const std::vector<uint8_t>&)> _onLoadedAction;
    std::function<void()> _onOpenGame;
    std::unique_ptr<GameServicesClient> client_;
    ListenerId succeededListener_ = 0;
    ListenerId failedListener_ = 0;
    bool listening_ = false;
    bool isInstance_ = false;
};

}  // namespace veka
