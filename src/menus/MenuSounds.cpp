#include "menus/MenuSounds.h"

#include <string>

#include "kit/LayoutFile.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/ContentFile.h"
#include "platform/ui/Button.h"
#include "services/AudioManager.h"
#include "services/SoundEffects.h"

namespace veka {

namespace {

constexpr const char* kThemeFile = "ui/theme.json";

struct Sounds {
    std::string ambiance, click;
    float clickVolume = 1.f;
};

Sounds Read() {
    const ContentNode node = LayoutFile::Load(kThemeFile)->root()["sounds"];
    Sounds s{node["menuAmbiance"].String(), node["click"].String(), node["clickVolume"].Float()};
    if (s.clickVolume < 0.f || s.clickVolume > 1.f) node["clickVolume"].Fail("a volume from 0 to 1");
    return s;
}

}  // namespace

void MenuSounds::Check() { Read(); }

void MenuSounds::Dress(Scene& scene, AudioManager* audio) {
    const Sounds sounds = Read();
    if (audio && audio->_ambianceSource) {
        audio->_ambianceSource->SetClip(sounds.ambiance);
        audio->_playOnAwake = true;
    }
    auto click = [path = sounds.click, volume = sounds.clickVolume] { SoundEffects::PlayEffect(path, volume); };
    for (GameObject* root : scene.GetRootGameObjects()) {
        for (Button* button : root->GetComponentsInChildren<Button>(true))
            button->onClick.AddWiredListener(Ref<Object>(button), click);
    }
}

}  // namespace veka
