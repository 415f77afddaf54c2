/*
 * Translates a competition's name and description and counts its visible missions.
 */
#include "common/Competition.h"

#include <algorithm>

#include "platform/services/Localization.h"

namespace veka {

std::string Competition::Name() const { return Localization::GetTranslation("Epreuves/" + name); }
std::string Competition::Description() const { return Localization::GetTranslation("Epreuves/" + description); }

// Tests the flag of each mission in the list, so the count does not depend on their order.
uint32_t Competition::VisibleMissionCount() const {
    return uint32_t(std::count_if(missions.begin(), missions.end(), [](const Mission& m) { return m.isVisible(); }));
}

}  // namespace veka
