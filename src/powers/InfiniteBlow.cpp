/*
 * Turns the gauge's shield on when the power plays and off on reload.
 */
#include "powers/InfiniteBlow.h"

#include "mission/JaugeManager.h"

namespace veka {

void InfiniteBlow::Reload() {
    SpecialPower::Reload();
    if (jauge) jauge->UnactiveShield();
}

void InfiniteBlow::PlayAction() {
    SpecialPower::PlayAction();
    if (jauge) jauge->ActiveShield();
}

}  // namespace veka
