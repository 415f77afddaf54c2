#pragma once
#include <string>
#include <vector>

#include "levels/practice/PracticeScene.h"
#include "mission/GameplayManager.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "popups/Popup.h"
#include "support/HeadlessFixture.h"

namespace veka::test {

/// Every touch change the game received, with its frame.
class TouchLog : public EngineSystem {
public:
    struct Entry {
        int64_t frame;
        TouchEvent event;
    };
    std::vector<Entry> entries;
    void BeginFrame() override {
        for (const TouchEvent& e : Input::touchEvents()) entries.push_back({frame_, e});
        ++frame_;
    }
    int Order() const override { return -60; }
    /// The presses and lifts, in order.
    std::vector<Entry> Of(TouchPhase phase) const {
        std::vector<Entry> out;
        for (const Entry& e : entries)
            if (e.event.phase == phase) out.push_back(e);
        return out;
    }

private:
    int64_t frame_ = 0;
};

/// A target the mission lists: a plain object at a world point.
class TestTarget : public Component {};

/// The practice room (or a bare mission scene) with what the autoplayer needs around it.
class AutoplayFixture : public HeadlessFixture {
protected:
    static constexpr int kBareScene = 7;

    AutoplayFixture() {
        Localization::LoadLanguages();
        Localization::SetCurrentLanguage("en");
        AnimationSystem::Install(*engine);
        Popup::RegisterAnimationEvents();
        RegisterPracticeScene(engine->scenes());
        engine->scenes().Register(kBareScene, "bare", [](Scene&) {});
        log->Clear();
    }

    GameplayManager* LoadPractice() {
        PracticeControls::shown = true;  // the room the autoplayer's own checks are written for
        engine->scenes().LoadScene(kPracticeSceneName);
        return GameplayManager::Current();
    }

    /// A main camera at the origin looking along +Z.
    /// The scene's main camera (the practice range has one), else a new one at the origin.
    static Camera* MainCamera() {
        if (Camera* existing = Camera::main()) return existing;
        auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->isMainCamera = true;
        return camera;
    }

    static TestTarget* Target(Vector3 at, bool active = true) {
        GameObject* go = GameObject::Create("Target");
        go->transform()->SetPosition(at);
        auto* t = go->AddComponent<TestTarget>();
        go->SetActive(active);
        return t;
    }

    /// A screen-space canvas that touches reach.
    static Transform* Canvas() {
        GameObject* go = GameObject::Create("Canvas");
        go->AddComponent<RectTransform>();
        go->AddComponent<veka::Canvas>();
        go->AddComponent<GraphicRaycaster>();
        return go->transform();
    }

    /// An element at `center` (pixels from the bottom-left corner) of `size`, with an image.
    static GameObject* Element(const std::string& name, Transform* parent, Vector2 center, Vector2 size) {
        GameObject* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->anchoredPosition = center;
        rt->sizeDelta = size;
        go->AddComponent<Image>();
        return go;
    }

    static Button* MakeButton(const std::string& name, Transform* parent, Vector2 center, Vector2 size = {200, 100}) {
        GameObject* go = Element(name, parent, center, size);
        auto* button = go->AddComponent<Button>();
        button->targetGraphic = Ref<Graphic>(go->GetComponent<Image>());
        return button;
    }
};

}  // namespace veka::test
