#pragma once
#include "menus/Provocation.h"

namespace veka {

/// Taunts a leader whom the rival follows closely late in the tournament.
class KeiProvocation : public Provocation {
public:
    bool RulesDisplayed() const override;
};

}  // namespace veka
