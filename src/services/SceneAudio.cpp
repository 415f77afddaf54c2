/*
 * Builds a scene's audio object, giving the manager its looping ambiance source and its limit on
 * simultaneous effects before asking it to create the pool.
 */
#include "services/SceneAudio.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "services/AudioManager.h"

namespace veka {

AudioManager* AddSceneAudio(int poolSize, int atOnce) {
    GameObject* go = GameObject::Create("Audio");
    auto* audio = go->AddComponent<AudioManager>();
    auto* ambiance = go->AddComponent<AudioSource>();
    ambiance->SetLoop(true);
    audio->_ambianceSource = Ref<AudioSource>(ambiance);
    audio->_amountSoundEffectsInSameTime = atOnce;
    audio->CreatePool(poolSize);
    return audio;
}

}  // namespace veka
