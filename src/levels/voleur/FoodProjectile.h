#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "common/TournamentTypes.h"

namespace veka {

/// The kinds of food a merchant throws.
enum class FoodProjectile : int32_t { CHICKEN = 0, FISH = 1, POTATO = 2, PUMPKIN = 3, SALAD = 4, VASE = 5 };

template <> struct EnumNames<FoodProjectile> {
    static constexpr std::array<std::string_view, 6> names{"CHICKEN", "FISH", "POTATO", "PUMPKIN", "SALAD", "VASE"};
};

}  // namespace veka
