#pragma once
#include <cstdint>
#include <memory>

#include "common/OrderedMap.h"
#include "tournament/Player.h"

namespace veka {

/// Participants of one type by player id; shared between the tournament controller and a save slot.
using PlayerMap = OrderedMap<uint32_t, std::shared_ptr<Player>>;
/// The roster: `HUMAN` then `BOT`, each an inner map that may be shared with the save data.
using PlayerDictionary = OrderedMap<PlayerType, std::shared_ptr<PlayerMap>>;

/// A new roster holding new, empty `HUMAN` and `BOT` maps.
inline std::shared_ptr<PlayerDictionary> MakeEmptyPlayerDictionary() {
    auto players = std::make_shared<PlayerDictionary>();
    players->Insert(PlayerType::HUMAN, std::make_shared<PlayerMap>());
    players->Insert(PlayerType::BOT, std::make_shared<PlayerMap>());
    return players;
}

}  // namespace veka
