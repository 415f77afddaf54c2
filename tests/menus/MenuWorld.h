#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/SceneRegistry.h"
#include "persistence/SaveManager.h"
#include "platform/app/EngineSetup.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSimulator.h"
#include "platform/services/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/video/ffmpeg/FfmpegVideoDecoder.h"
#include "popups/PopupManager.h"
#include "scenes/FirstScene.h"
#include "scenes/LevelManager.h"
#include "scenes/LoadingScreenManager.h"
#include "scenes/SceneTable.h"
#include "services/AudioManager.h"
#include "services/GameServicesManager.h"
#include "support/HeadlessFixture.h"
#include "tournament/GameManager.h"
#include "tournament/TournamentContent.h"

namespace veka::test {

/// The whole game as the program starts it, headless, with no save and no stored preferences; the player's
/// clicks go through the input simulator to elements found by name.
class MenuWorld : public HeadlessFixture {
protected:
    MenuWorld() {
        FfmpegVideoDecoder::Install();
        AudioBackend::Install(nullptr);
        std::error_code ec;
        std::filesystem::remove(SaveManager::SaveLoad::FilePath(), ec);
        Localization::Clear();
        Localization::LoadLanguages();
        Localization::SetCurrentLanguage("en");
        StartEngine(false);
    }
    ~MenuWorld() override { LoadingScreenManager::ResetCalls(); }

    /// What the program does before its first scene; `fresh` ends the running engine first (quitting as
    /// the player does, so that the game saves), as a new launch would.
    void StartEngine(bool fresh, std::unique_ptr<GameServicesClient> client = nullptr) {
        if (fresh) {
            engine->Quit();
            LoadingScreenManager::ResetCalls();
            engine.reset();
            engine = std::make_unique<Engine>();
            InstallStandardSystems(*engine);
        }
        static auto content = std::make_shared<const TournamentContent>(TournamentContent::Load());
        static auto table = std::make_shared<const SceneTable>(SceneTable::Load());
        SceneRegistry::Install(content, table);
        SceneRegistry::RegisterAll(engine->scenes());
        sim = &InputSimulator::Install(*engine);
        if (client) GameServicesManager::SetNextClient(std::move(client));
        GameObject::Create("GameServicesManager")->AddComponent<GameServicesManager>();
        GameObject::Create("PopupManager")->AddComponent<PopupManager>();
        SaveManager::SaveLoad::Install();
    }

    static int32_t Index(Level level) { return *SceneRegistry::Table().LevelMap.Find(level); }
    bool IsActive(Level level) const {
        const Scene* s = engine->scenes().GetActiveScene();
        return s && s->buildIndex() == Index(level);
    }
    /// Frames until `level` is the active scene, at most `seconds`.
    bool WaitFor(Level level, float seconds = 3.f) {
        for (int i = 0; i < int(seconds * 60.f); ++i) {
            if (IsActive(level)) return true;
            Step();
        }
        return IsActive(level);
    }
    /// Opens `level` directly, with the controllers, and lets it start.
    void Open(Level level) {
        engine->scenes().LoadScene(Index(level));
        StepFrames(2);
    }
    /// The main menu, reached as a player does: the first scene, the introduction skipped by a tap, the
    /// save loaded.
    void OpenMainMenuFromTheStart() {
        engine->scenes().LoadScene(SceneRegistry::kFirstSceneIndex);
        for (int i = 0; i < 120 && !(LevelManager::Instance() && LevelManager::Instance()->AsyncLoadIsDone()); ++i) Step();
        sim->Tap({640, 360});
        ASSERT_TRUE(WaitFor(Level::MAIN));
        StepFrames(2);
        ASSERT_TRUE(SaveManager::SaveLoad::isLoaded.value());
    }

    /// The active object at `path` ("Popup/Button": each name looked up under the previous one).
    static GameObject* Find(const std::string& path) {
        std::stringstream parts(path);
        GameObject* found = nullptr;
        for (std::string name; std::getline(parts, name, '/');) {
            if (!found) {
                found = GameObject::Find(name);
            } else {
                GameObject* under = nullptr;
                for (Transform* t : found->GetComponentsInChildren<Transform>())
                    if (t->gameObject() != found && t->gameObject()->name() == name) {
                        under = t->gameObject();
                        break;
                    }
                found = under;
            }
            if (!found) return nullptr;
        }
        return found;
    }
    /// Taps the middle of the element at `path`, then lets `seconds` pass (press animations, fades).
    void Click(const std::string& path, float seconds = 0.5f) {
        GameObject* go = Find(path);
        ASSERT_NE(go, nullptr) << path;
        ASSERT_TRUE(go->activeInHierarchy()) << path;
        sim->Tap(go->GetComponent<RectTransform>()->GetScreenRect().center());
        RunFor(seconds);
    }
    void Key(KeyCode key) {
        sim->Key(key, true);
        sim->Key(key, false);
        StepFrames(3);
    }
    static std::string TextOf(const std::string& path) {
        GameObject* go = Find(path);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : std::string("<none>");
    }
    static bool Shown(const std::string& path) {
        GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
    static size_t Count(PlayerType type) {
        const auto players = GameManager::Instance()->Players();
        const auto* map = players ? players->Find(type) : nullptr;
        return map && *map ? (*map)->size() : 0;
    }

    /// Writes a save file holding a tournament (one human, two bots) in the slots asked for.
    static void StoreSave(bool solo, bool versus) {
        SaveData save;
        auto fill = [](SaveData::GameInfo& slot, uint32_t human) {
            slot.players = MakeEmptyPlayerDictionary();
            (*slot.players->Find(PlayerType::HUMAN))->Insert(human, std::make_shared<Player>(human, PlayerType::HUMAN));
            for (uint32_t bot : {5u, 6u})
                (*slot.players->Find(PlayerType::BOT))->Insert(bot, std::make_shared<Player>(bot, PlayerType::BOT));
            slot.difficultyMode = DifficultyMode::ELITE;
        };
        if (solo) fill(*save.gameData->soloData, 3);
        if (versus) fill(*save.gameData->versusData, 1);
        std::string error;
        ASSERT_TRUE(SaveManager::SaveLoad::SaveLocal(save, &error)) << error;
    }
    /// Whether the popup on object `name` is shown (or on its way).
    static bool PopupShown(const std::string& name) {
        GameObject* go = Find(name);
        const CanvasGroup* group = go ? go->GetComponent<CanvasGroup>() : nullptr;
        return group && group->interactable;
    }

    InputSimulator* sim = nullptr;
};

}  // namespace veka::test
