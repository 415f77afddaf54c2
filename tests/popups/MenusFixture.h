/*
 * Builds the scene that the menu popup tests share and offers helpers to ask which sounds are
 * playing. SetUp first clears the state that outlives a scene (preferences, audio settings,
 * navigation), then creates the audio manager with its pool and the navigation component. Tests
 * that need an interface call MakeCanvas themselves.
 */
#pragma once
#include <string>

#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/Preferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "mission/InterfaceManager.h"
#include "scenes/NavigationManager.h"
#include "services/AudioManager.h"
#include "support/HeadlessFixture.h"

namespace veka::test {

/// A scene with an audio manager (four free sources), a Back stack and, on demand, an interface canvas.
class MenusFixture : public HeadlessFixture {
protected:
    void SetUp() override {
        AnimationSystem::Install(*engine);
        Preferences::DeleteAll();
        AudioManager::isOn = true;
        // These two are static and would keep the last test's values; clearing the flag goes with
        // wiping the preferences above, so no old sound setting carries over.
        AudioManager::_prefLoaded = false;
        NavigationManager::ResetNavigation();
        NavigationManager::SetDefaultNavigation(nullptr);
        {
            Scene::BuildScope scope;
            GameObject* go = GameObject::Create("Audio");
            audio = go->AddComponent<AudioManager>();
            // Matches the number of sources added below.
            audio->_amountSoundEffectsInSameTime = 4;
            for (int i = 0; i < 4; ++i)
                audio->_poolSource.push_back(
                    Ref<AudioSource>(GameObject::Create("Source", go->transform())->AddComponent<AudioSource>()));
            GameObject::Create("Navigation")->AddComponent<NavigationManager>();
        }
    }

    // Returns the canvas transform, under which a test can look for popups. The interface manager
    // gets its canvas before the build scope closes.
    Transform* MakeCanvas() {
        Scene::BuildScope scope;
        GameObject* go = GameObject::Create("Interface");
        go->AddComponent<RectTransform>();
        auto* canvas = go->AddComponent<Canvas>();
        go->AddComponent<InterfaceManager>()->canvas = Ref<Canvas>(canvas);
        return go->transform();
    }

    /// How many pool sources are playing `clip` at `volume`.
    int Playing(const std::string& clip, float volume = 0.7f) const {
        // Volumes are compared exactly, which works because tests pass the same float constant the
        // sound was started with. Empty references and sources without a clip are skipped.
        int n = 0;
        for (const auto& s : audio->_poolSource)
            if (s && s->isPlaying() && s->clip && s->clip->name == clip && s->volume() == volume) ++n;
        return n;
    }
    void StopAllSounds() {
        for (const auto& s : audio->_poolSource) s->Stop();
    }

    // Belongs to the scene, so it is valid only as long as the scene built in SetUp.
    AudioManager* audio = nullptr;
};

}  // namespace veka::test
