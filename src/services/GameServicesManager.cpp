/*
 * Owns the game-services client and drives it through the component hooks: `Awake` picks the
 * client, `OnEnable` listens for the login result, `Start` asks for sign-in and `Update` polls,
 * which is when answers arrive. Saving and loading do nothing until sign-in has succeeded. The
 * first request finds no open saved game, so it parks itself in `_onOpenGame`, opens the game and
 * is run again by the open callback. Later requests reuse `mySavedGame` directly.
 */
#include "services/GameServicesManager.h"

#include <exception>

#include "platform/core/PerEngine.h"
#include "platform/core/GameObject.h"
#include "platform/services/Log.h"

namespace veka {

namespace {
struct ClientConfig {
    std::string cloudDir;
    std::string userId = "local-player";
    std::unique_ptr<GameServicesClient> next;
};
PerEngine<ClientConfig> config{[] { return ClientConfig(); }};
ClientConfig& Config() { return config.value(); }
}  // namespace

// Takes effect at the next `Awake` that claims the instance; a manager that already has its client
// keeps it.
void GameServicesManager::UseCloudFolder(std::string cloudDir, std::string userId) {
    Config().cloudDir = std::move(cloudDir);
    Config().userId = std::move(userId);
}

const std::string& GameServicesManager::CloudFolder() { return Config().cloudDir; }

void GameServicesManager::SetNextClient(std::unique_ptr<GameServicesClient> client) { Config().next = std::move(client); }

std::string GameServicesManager::LocalUserId() const { return client_ ? client_->LocalUserId() : std::string(); }

void GameServicesManager::Awake() {
    // A duplicate manager stops here with a null `client_`, which is why the other hooks test that
    // pointer.
    if (!ClaimInstance()) return;
    isInstance_ = true;
    DontDestroyOnLoad(gameObject());
    // Moving the pointer out leaves `next` null, so an injected client serves one manager and the
    // following one goes by the folder setting again.
    if (Config().next) client_ = std::move(Config().next);
    else if (!Config().cloudDir.empty()) client_ = std::make_unique<FolderGameServicesClient>(Config().cloudDir, Config().userId);
    else client_ = std::make_unique<OfflineGameServicesClient>();
}

void GameServicesManager::OnEnable() {
    if (!client_ || listening_) return;
    // The listeners hold a `Ref` and test it before use, so an event that comes after this
    // component is gone does nothing.
    Ref<GameServicesManager> self(this);
    succeededListener_ = client_->userLoginSucceeded.AddListener([self] {
        if (self) self->OnLoginSucceeded();
    });
    failedListener_ = client_->userLoginFailed.AddListener([self] {
        if (self) self->OnLoginFailed();
    });
    listening_ = true;
}

void GameServicesManager::OnDisable() {
    if (!client_ || !listening_) return;
    client_->userLoginSucceeded.RemoveListener(succeededListener_);
    client_->userLoginFailed.RemoveListener(failedListener_);
    listening_ = false;
}

void GameServicesManager::Start() {
    // The flag is shared by all managers of the engine, so a sign-in that already succeeded is not
    // repeated.
    if (!client_ || IsInitialized()) return;
    try {
        client_->Authenticate();
    } catch (const std::exception& e) {
        Log::Error(std::string("Error CRASH INTRO GAME CENTER ") + e.what());
    }
}

void GameServicesManager::Update() {
    if (client_) client_->Poll();
}

void GameServicesManager::OnDestroy() {
    // A duplicate that is destroyed must not reset the shared flag, or the surviving manager would
    // stop saving and loading.
    if (isInstance_) _isInitialized = false;
}

void GameServicesManager::OnLoginSucceeded() {
    // Success counts only as the first login answer. After a failure `isTryToConnect` is already
    // true, so a later success leaves the manager uninitialised.
    if (!isTryToConnect) _isInitialized = true;
    isTryToConnect = true;
}

void GameServicesManager::OnLoginFailed() {
    isTryToConnect = true;
    _isInitialized = false;
}

void GameServicesManager::SaveGame(std::vector<uint8_t> data) {
    if (IsInitialized()) WriteSavedGame(mySavedGame, std::move(data));
}

void GameServicesManager::LoadGame(std::function<void(const std::vector<uint8_t>&)> onLoaded) {
    // Without a sign-in, `onLoaded` is neither kept nor called.
    if (!IsInitialized()) return;
    _onLoadedAction = std::move(onLoaded);
    ReadSavedGame(mySavedGame);
}

void GameServicesManager::DeleteGame() {
    // Acts only on a game opened earlier in this session by a save or a load; it does not open one
    // itself.
    if (IsInitialized() && mySavedGame && mySavedGame->isOpen) client_->Delete(mySavedGame);
}

void GameServicesManager::OpenSavedGame() {
    Ref<GameServicesManager> self(this);
    client_->OpenWithAutomaticConflictResolution(SavedGameName(), [self](std::shared_ptr<SavedGame> game, const std::string& error) {
        // The answer comes in a later `Poll`, so the manager is tested before any member is
        // touched.
        if (!self) return;
        if (!error.empty()) {
            Log::Error("Open saved game failed with error: " + error);
            return;
        }
        Log::Info("Saved game opened successfully!");
        self->mySavedGame = std::move(game);
        if (self->_onOpenGame) {
            // A copy: the pending action may replace itself while it runs.
            auto pending = self->_onOpenGame;
            pending();
        }
    });
}

void GameServicesManager::WriteSavedGame(std::shared_ptr<SavedGame> savedGame, std::vector<uint8_t> data) {
    if (!savedGame || !savedGame->isOpen) {
        // The action reads `mySavedGame` when it runs, because the handle passed in is the
        // unopened one. It can capture plain `this`, since the open callback runs it only after
        // testing its own `Ref`. There is one slot: a later request made before the open answer
        // takes it over.
        _onOpenGame = [this, data] { WriteSavedGame(mySavedGame, data); };
        Log::Info("You must open the saved game before writing to it.");
        OpenSavedGame();
        return;
    }
    client_->WriteBinaryData(savedGame, std::move(data), [](std::shared_ptr<SavedGame>, const std::string& error) {
        if (error.empty()) Log::Info("Saved game data has been written successfully!");
        else Log::Error("Writing saved game data failed with error: " + error);
    });
}

void GameServicesManager::ReadSavedGame(std::shared_ptr<SavedGame> savedGame) {
    Log::Info("Try Read");
    if (!savedGame || !savedGame->isOpen) {
        _onOpenGame = [this] { ReadSavedGame(mySavedGame); };
        Log::Info("You must open the saved game before reading its data.");
        OpenSavedGame();
        return;
    }
    Ref<GameServicesManager> self(this);
    client_->ReadBinaryData(savedGame, [self](std::shared_ptr<SavedGame>, const std::vector<uint8_t>& data, const std::string& error) {
        if (!self) return;
        auto deliver = [&](const std::vector<uint8_t>& bytes) {
            if (self->_onLoadedAction) {
                // Copied because the action may call `LoadGame`, which assigns `_onLoadedAction`
                // while it is still executing.
                auto action = self->_onLoadedAction;
                action(bytes);
            }
        };
        if (!error.empty()) {
            // A failed read still calls the loader, with empty bytes, so the caller is not left
            // waiting. Empty bytes therefore mean either a failure or a game without data.
            deliver({});
            Log::Error("Reading saved game data failed with error: " + error);
            return;
        }
        Log::Info("Saved game data has been retrieved successfully!");
        deliver(data);
        if (data.empty()) Log::Info("The saved game has no data!");
    });
}

}  // namespace veka
