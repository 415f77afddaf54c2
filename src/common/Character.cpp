/*
 * Looks up a character's display texts under "Dojo/" on each call, so nothing translated is kept
 * in the character.
 */
#include "common/Character.h"

#include "platform/services/Localization.h"

namespace veka {

std::string Character::Name() const { return Localization::GetTranslation("Dojo/" + name); }
std::string Character::Force_text() const { return Localization::GetTranslation("Dojo/" + ability.force_text); }
std::string Character::Weak_text() const { return Localization::GetTranslation("Dojo/" + ability.weakness_text); }

}  // namespace veka
