#pragma once
#include "menus/Provocation.h"

namespace veka {

/// Taunts a close follower who has tried the bow.
class OliviaProvocation : public Provocation {
public:
    bool RulesDisplayed() const override;
};

}  // namespace veka
