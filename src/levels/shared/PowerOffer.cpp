#include "levels/shared/PowerOffer.h"
#include "mission/MissionContext.h"


namespace veka {

bool CurrentPlayerFavoursWeapon() {
    return MissionContext::Strong();
}

}  // namespace veka
