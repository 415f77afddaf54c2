#pragma once
#include "menus/Provocation.h"

namespace veka {

/// Taunts a player in the second half of the table.
class BlowProvocation : public Provocation {
public:
    bool RulesDisplayed() const override;
};

}  // namespace veka
