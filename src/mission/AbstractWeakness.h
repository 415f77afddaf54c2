#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace veka {

/// A handicap placed in a mission scene, applied when the current player's character is weak in the
/// scene's discipline: `Init` before play, `Run` when play begins, `Stop` in the end sequence.
class AbstractWeakness : public Component {
public:
    AbstractWeakness() { DisableFrameHooks(); }
    virtual void Init() = 0;
    virtual void Run() = 0;
    virtual void Stop() = 0;

protected:
    /// The first component of type `T` in the loaded scenes (active objects only), or none.
    template <class T>
    static T* FindFirst() {
        if (!Engine::HasCurrent()) return nullptr;
        for (Scene* scene : Engine::Current().scenes().AllScenes())
            for (GameObject* root : scene->GetRootGameObjects())
                if (T* found = root->GetComponentInChildren<T>(false)) return found;
        return nullptr;
    }
    /// Every component of type `T` in the loaded scenes; `includeInactive` also finds those resting now.
    template <class T>
    static std::vector<T*> FindAll(bool includeInactive = false) {
        std::vector<T*> out;
        if (!Engine::HasCurrent()) return out;
        for (Scene* scene : Engine::Current().scenes().AllScenes())
            for (GameObject* root : scene->GetRootGameObjects())
                for (T* found : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(found);
        return out;
    }
};

}  // namespace veka
