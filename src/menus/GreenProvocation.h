#pragma once
#include "menus/Provocation.h"

namespace veka {

/// Taunts a player whom the rival follows one or two places behind.
class GreenProvocation : public Provocation {
public:
    bool RulesDisplayed() const override;
};

}  // namespace veka
