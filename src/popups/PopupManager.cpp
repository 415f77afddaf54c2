/*
 * Keeps one manager across scene loads and answers requests for the three lucky-card popups. A
 * request takes the current interface canvas, looks for the popup in the loaded scenes, builds it
 * from its template if none is found, and hands over the values; without a canvas nothing is
 * shown. Other code reaches the manager through `LuckyCardPopups::current` and a `MissionServices`
 * hook, both set in Awake and withdrawn on destruction.
 */
#include "popups/PopupManager.h"

#include "popups/AskUseLuckyCardPopup.h"
#include "popups/NewLuckyCardPopup.h"
#include "popups/NoLuckCardPopup.h"
#include "popups/PopupTemplates.h"
#include "mission/InterfaceManager.h"
#include "mission/MissionServices.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/services/Preferences.h"
#include "platform/ui/Canvas.h"

namespace veka {

PopupManager::PopupManager()
    : noLuckyCardPopup(BuildNoLuckCardPopup),
      newLuckyCardPopup(BuildNewLuckyCardPopup),
      askUseLuckyCardPopup(BuildAskUseLuckyCardPopup) {
    DisableFrameHooks();
}

void PopupManager::Awake() {
    // A second manager leaves before it registers anything. Its `isInstance_` stays false, so its
    // OnDestroy does not clear the hooks of the first.
    if (PopupManager* other = instance_.value().Get(); other && other != this) {
        Destroy(gameObject());
        return;
    }
    instance_ = Ref<PopupManager>(this);
    isInstance_ = true;
    DontDestroyOnLoad(gameObject());
    LuckyCardPopups::current = this;
    Ref<PopupManager> self(this);
    MissionServices::newLuckyCardDisplay = [self](int value) {
        if (self) self->NewLuckyCardDisplay(value);
    };
}

void PopupManager::OnDestroy() {
    // Handles to this object already read empty here.
    if (!isInstance_) return;
    isInstance_ = false;
    if (LuckyCardPopups::current == this) LuckyCardPopups::current = nullptr;
    MissionServices::newLuckyCardDisplay = nullptr;
}

Transform* PopupManager::CanvasTransform() {
    InterfaceManager* ui = InterfaceManager::Instance();
    Canvas* canvas = ui ? ui->GetCanvas() : nullptr;
    return canvas ? canvas->transform() : nullptr;
}

template <class T>
T* PopupManager::FindOrCreate(const Template<T>& build, Transform& canvas) {
    // The first match ends the search, so a popup built by an earlier request can be reused. The
    // result is null when nothing is found and the template is empty, hence the callers' tests.
    for (Scene* scene : Engine::Current().scenes().AllScenes()) {
        if (!scene) continue;
        for (GameObject* root : scene->GetRootGameObjects())
            if (T* found = root->GetComponentInChildren<T>(false)) return found;
    }
    return build ? build(canvas) : nullptr;
}

void PopupManager::AskUseLuckyCardDisplay(int32_t luckyCardValue, std::function<void()> callback) {
    Transform* canvas = CanvasTransform();
    if (!canvas) return;
    // Only a stored 1 skips the question; a missing key or a stored 0 shows it. The canvas test
    // comes first, so without a canvas the callback does not run in either case.
    if (Preferences::HasKey(AskUseLuckyCardPopup::kPreference) &&
        Preferences::GetInt(AskUseLuckyCardPopup::kPreference) == 1) {
        if (callback) callback();
        return;
    }
    if (auto* popup = FindOrCreate(askUseLuckyCardPopup, *canvas))
        popup->AskUseLuckyCardDisplay(luckyCardValue, std::move(callback));
}

void PopupManager::NoLuckyCardDisplay() {
    if (Transform* canvas = CanvasTransform())
        if (auto* popup = FindOrCreate(noLuckyCardPopup, *canvas)) popup->NoLuckyCardDisplay();
}

void PopupManager::NewLuckyCardDisplay(int value) {
    if (Transform* canvas = CanvasTransform())
        if (auto* popup = FindOrCreate(newLuckyCardPopup, *canvas)) popup->NewLuckyCardDisplay(value);
}

}  // namespace veka
