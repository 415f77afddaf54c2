/*
 * Shakes the camera for the bow missions and looks after their two powers: OfferPowers hides them
 * with their controls, InitPowers reloads them and lists the volley's points, and RemoveFromVolley
 * takes a target's point out again.
 */
#include "levels/shared/BowMission.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "common/AccessibilitySettings.h"
#include "platform/services/CameraShake.h"
#include "powers/ZoomBow.h"
#include "targets/Target.h"
#include "tournament/GameManager.h"

namespace veka {

void BowMission::ShakerCamera() const {
    // The player's setting scales the strength alone: at 0.5, the default magnitude of 4 becomes
    // 2.
    if (CameraShake* shake = CameraShake::Instance()) shake->ShakeOnce(_magnitude * AccessibilitySettings::shakeScale(), _roughness, _fadeInTime, _fadeOutTime);
}

void BowMission::OfferPowers() const {
    const GameManager* game = GameManager::Instance();
    // Without a GameManager there is no character to ask about, so the powers are hidden.
    if (game && game->isPreferedMission()) return;
    if (ZoomBow* zoom = zoomBow.Get()) zoom->gameObject()->SetActive(false);
    for (const Ref<GameObject>& control : zoomControls)
        if (control) control->SetActive(false);
    if (Component* chain = chainArrow.component()) chain->gameObject()->SetActive(false);
    for (const Ref<GameObject>& control : chainControls)
        if (control) control->SetActive(false);
    if (Component* staging = chainStaging.Get()) staging->gameObject()->SetActive(false);
}

void BowMission::InitPowers(const std::vector<Ref<Target>>& pool) {
    if (ZoomBow* zoom = zoomBow.Get()) zoom->Reload();
    IVolleyTargets* chain = chainArrow.Get();
    if (!chain) return;
    // Emptied first, so that a second call does not list the points twice.
    chain->Clear();
    for (const Ref<Target>& t : pool) {
        if (!t) continue;
        if (t->lightningTarget) chain->Targets().push_back(t->lightningTarget);
        for (const Ref<Transform>& other : t->otherAutoTargets) chain->Targets().push_back(other);
    }
    // Comes after the loop, when the list is complete.
    chain->ReloadVolley();
}

void BowMission::RemoveFromVolley(Target& target) {
    if (IVolleyTargets* chain = chainArrow.Get())
        if (Transform* point = target.lightningTarget.Get()) chain->RemoveTarget(point);
}

}  // namespace veka
