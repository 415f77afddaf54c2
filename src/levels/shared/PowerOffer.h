#pragma once

namespace veka {

/// The current player's character is strong with the current competition's weapon, so the level's powers
/// are offered; false outside a tournament or without a current competition.
bool CurrentPlayerFavoursWeapon();

}  // namespace veka
