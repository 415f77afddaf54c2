/*
 * Init lowers the throw multiplier: 1.0 becomes 0.8 by default.
 */
#include "mission/BowWeakness.h"

namespace veka {

void BowWeakness::Init() {
    if (ThrowInput* input = FindFirst<ThrowInput>()) input->SetMultiplyVelocity(Apply(input->MultiplyVelocity()));
}

}  // namespace veka
