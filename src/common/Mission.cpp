/*
 * Translates a mission's name and description from their terms under "Epreuves/".
 */
#include "common/Mission.h"

#include "platform/services/Localization.h"

namespace veka {

std::string Mission::Name() const { return Localization::GetTranslation("Epreuves/" + name); }
std::string Mission::Description() const { return Localization::GetTranslation("Epreuves/" + description); }

}  // namespace veka
