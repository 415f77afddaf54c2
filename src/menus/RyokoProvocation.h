#pragma once
#include "menus/Provocation.h"

namespace veka {

/// Taunts a chaser of the leader halfway through the tournament.
class RyokoProvocation : public Provocation {
public:
    bool RulesDisplayed() const override;
};

}  // namespace veka
