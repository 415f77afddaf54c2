/*
 * Picks the taunt to show on the tournament's competition screen. Init fills the list and
 * completes missing portraits, then the selection walks the list in order and stops at the first
 * unseen taunt whose rule holds and whose popup could be made.
 */
#include "menus/ProvocationManager.h"

#include <algorithm>

#include "mission/InterfaceManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "popups/ProvocationPopup.h"
#include "tournament/GameManager.h"
#include "tournament/Player.h"

namespace veka {

void ProvocationManager::Awake() {
    if (ProvocationManager* other = Instance(); other && other != this) {
        Destroy(this);
        return;
    }
    instance_ = Ref<ProvocationManager>(this);
}

void ProvocationManager::Init() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->gameType != GameType::TOURNAMENT) return;
    // The list points at this component's own members and is assigned afresh, so a second Init
    // adds no duplicates. Its order is the priority when several rules hold at once.
    _provocations = {&_keiProvocation,  &_oliviaProvocation, &_greenProvocation, &_blackstormProvocation,
                     &_blowProvocation, &_udoProvocation,    &_ryokoProvocation};
    // A portrait the scene could not name yet (no controller while it was built) comes from the roster.
    for (Provocation* p : _provocations)
        if (p->sprite.empty()) p->sprite = gm->GetProfilePicture_provocation(p->IdCharacter());
    TestDisplayProvocation();
}

void ProvocationManager::TestDisplayProvocation() {
    GameManager* gm = GameManager::Instance();
    const auto player = gm ? gm->GetCurrentPlayer() : nullptr;
    if (!player) return;
    for (Provocation* provocation : _provocations) {
        const auto& seen = player->SeeProvocation();
        if (std::find(seen.begin(), seen.end(), provocation->IdCharacter()) != seen.end()) continue;
        if (!provocation->RulesDisplayed()) continue;
        InterfaceManager* ui = InterfaceManager::Instance();
        Canvas* canvas = ui ? ui->GetCanvas() : nullptr;
        if (!canvas || !_provocationTemplate) continue;
        GameObject* made = _provocationTemplate(*canvas->transform());
        if (!made) continue;
        made->transform()->SetLocalScale(Vector3(1.f, 1.f, 1.f));
        auto* popup = made->GetComponent<ProvocationPopup>();
        if (!popup) continue;
        // Recorded only once the popup exists: a taunt that could not be shown stays unseen and
        // can be tried again on a later call.
        gm->CurrentPlayerSeeProvocation(provocation->IdCharacter());
        popup->ProvocationDisplay(provocation->Text(), provocation->Sprite());
        return;
    }
}

}  // namespace veka
