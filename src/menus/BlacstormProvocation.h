#pragma once
#include "menus/Provocation.h"

namespace veka {

/// Taunts a close follower early in the tournament.
class BlacstormProvocation : public Provocation {
public:
    bool RulesDisplayed() const override;
};

}  // namespace veka
