#pragma once
#include <functional>

#include "platform/core/PerEngine.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tournament/LuckyCardPopups.h"

namespace veka {

class AskUseLuckyCardPopup;
class NewLuckyCardPopup;
class NoLuckCardPopup;
class Transform;

/// The popups any scene may need: found in the loaded scenes, or created from a template under the
/// current scene's interface canvas. Process-wide; the first instance wins and survives scene loads.
class PopupManager : public Component, public LuckyCardPopups {
public:
    template <class T>
    using Template = std::function<T*(Transform& parent)>;

    Template<NoLuckCardPopup> noLuckyCardPopup;
    Template<NewLuckyCardPopup> newLuckyCardPopup;
    Template<AskUseLuckyCardPopup> askUseLuckyCardPopup;

    PopupManager();
    static PopupManager* Instance() { return instance_.value().Get(); }

    void Awake() override;
    void OnDestroy() override;

    /// With "AskUseLuckyCardPopup" stored as 1, `callback` runs at once; otherwise the question is shown.
    void AskUseLuckyCardDisplay(int32_t luckyCardValue, std::function<void()> callback) override;
    void NoLuckyCardDisplay() override;
    void NewLuckyCardDisplay(int value);

private:
    /// The interface canvas of the current scene, or none.
    static Transform* CanvasTransform();
    template <class T>
    static T* FindOrCreate(const Template<T>& build, Transform& canvas);

    static inline PerEngine<Ref<PopupManager>> instance_;
    bool isInstance_ = false;
};

}  // namespace veka
