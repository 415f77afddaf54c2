/*
 * Passes changes of the lucky-card count to GameManager, then asks the wired notifier to redraw.
 * The notifier gets no value, and none is kept here. Without a GameManager the change is dropped
 * but the redraw is still asked for; without a notifier nothing is redrawn.
 */
#include "menus/LuckyCardGesture.h"

#include "menus/CallbackNotification.h"
#include "tournament/GameManager.h"

namespace veka {

void LuckyCardGesture::IncrementLuckyCard() {
    if (GameManager* game = GameManager::Instance()) game->IncrementLuckyCard();
    UpdateLuckyCard();
}

void LuckyCardGesture::DecrementLucyCard() {
    if (GameManager* game = GameManager::Instance()) game->DecrementLucyCard();
    UpdateLuckyCard();
}

void LuckyCardGesture::SetLuckyCard(int32_t value) {
    if (GameManager* game = GameManager::Instance()) game->SetLuckyCard(value);
    UpdateLuckyCard();
}

void LuckyCardGesture::SetMaxLuckyCard(int32_t value) {
    if (GameManager* game = GameManager::Instance()) game->MaxLuckCard(value);
    UpdateLuckyCard();
}

void LuckyCardGesture::UpdateLuckyCard() {
    if (CallbackNotification* option = luckuCardOption.Get()) option->OnModifyValueParameterLuckyCard();
}

}  // namespace veka
