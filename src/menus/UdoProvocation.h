#pragma once
#include "menus/Provocation.h"

namespace veka {

/// Taunts the runner-up halfway through the tournament.
class UdoProvocation : public Provocation {
public:
    bool RulesDisplayed() const override;
};

}  // namespace veka
