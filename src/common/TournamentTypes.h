#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace veka {

// Shared enumerations. Values are persisted and enumerator names are parsed from text: both are fixed.

enum class MissionType : int32_t { SHURIKEN = 0, BOW = 1, SWORD = 2, KUNAI = 3, BLOWGUN = 4, EXPLOSIVE = 5, STEALTH = 6 };
enum class ScoreType : int32_t { PRECISION = 0, SPEED = 1, STRENGTH = 2 };
enum class ResultatType : int32_t { TIMEOUT = 0, VERYBAD = 1, BAD = 2, NORMAL = 3, GOOD = 4, VERYGOOD = 5 };
enum class EndingType : int32_t { WIN = 0, LOSE = 1, TIMEOUT = 2 };
enum class GameType : int32_t { TOURNAMENT = 0, VERSUS = 1, TRAINING = 2 };
enum class DifficultyMode : int32_t { APPRENTI = 0, NINJA = 1, ELITE = 2 };
enum class PlayerType : int32_t { HUMAN = 0, BOT = 1 };
enum class ThrowType : int32_t { PARABOLA = 0, HOMING = 1, LINEAR = 2, NONE = 3 };
/// The clock a moving thing follows: the game's scaled time (stops with pause and slow motion), or real time.
enum class UpdateMode : int32_t { NORMAL = 0, UNSCALETIME = 1 };
enum class Level : int32_t {
    MAIN = 0, OPTION = 1, CHARACTER = 2, MISSION = 3, COMPETITION = 4, OTAGE = 5, SAMOURAI = 6,
    PASSERELLE = 7, CASCADE = 8, PIRATE = 9, BARQUE = 10, WAGONNET = 11, LOADING = 12, INTRO = 13,
    VOLEUR = 14, ENDING = 15, PODIUM = 16, SURVEILLANCE = 17, MERCENAIRE = 18, CREDIT = 19
};

/// Enumerator names indexed by value; every enumeration above is dense from 0.
template <class E> struct EnumNames;

template <> struct EnumNames<MissionType> {
    static constexpr std::array<std::string_view, 7> names{"SHURIKEN", "BOW", "SWORD", "KUNAI", "BLOWGUN", "EXPLOSIVE", "STEALTH"};
};
template <> struct EnumNames<ScoreType> {
    static constexpr std::array<std::string_view, 3> names{"PRECISION", "SPEED", "STRENGTH"};
};
template <> struct EnumNames<ResultatType> {
    static constexpr std::array<std::string_view, 6> names{"TIMEOUT", "VERYBAD", "BAD", "NORMAL", "GOOD", "VERYGOOD"};
};
template <> struct EnumNames<EndingType> {
    static constexpr std::array<std::string_view, 3> names{"WIN", "LOSE", "TIMEOUT"};
};
template <> struct EnumNames<GameType> {
    static constexpr std::array<std::string_view, 3> names{"TOURNAMENT", "VERSUS", "TRAINING"};
};
template <> struct EnumNames<DifficultyMode> {
    static constexpr std::array<std::string_view, 3> names{"APPRENTI", "NINJA", "ELITE"};
};
template <> struct EnumNames<PlayerType> {
    static constexpr std::array<std::string_view, 2> names{"HUMAN", "BOT"};
};
template <> struct EnumNames<ThrowType> {
    static constexpr std::array<std::string_view, 4> names{"PARABOLA", "HOMING", "LINEAR", "NONE"};
};
template <> struct EnumNames<UpdateMode> {
    static constexpr std::array<std::string_view, 2> names{"NORMAL", "UNSCALETIME"};
};
template <> struct EnumNames<Level> {
    static constexpr std::array<std::string_view, 20> names{
        "MAIN", "OPTION", "CHARACTER", "MISSION", "COMPETITION", "OTAGE", "SAMOURAI", "PASSERELLE", "CASCADE", "PIRATE",
        "BARQUE", "WAGONNET", "LOADING", "INTRO", "VOLEUR", "ENDING", "PODIUM", "SURVEILLANCE", "MERCENAIRE", "CREDIT"};
};

/// Number of enumerators of `E`.
template <class E> constexpr int32_t EnumCount() { return static_cast<int32_t>(EnumNames<E>::names.size()); }

/// True when `value` is the value of an enumerator of `E` (values read from files are checked with it).
template <class E> constexpr bool IsEnumValue(int32_t value) { return value >= 0 && value < EnumCount<E>(); }

/// The enumerator's name; empty for a value outside the enumeration.
template <class E> constexpr std::string_view EnumName(E value) {
    const auto i = static_cast<int32_t>(value);
    return IsEnumValue<E>(i) ? EnumNames<E>::names[static_cast<size_t>(i)] : std::string_view{};
}

/// Parses an enumerator name, exact case; none for any other text.
template <class E> constexpr std::optional<E> ParseEnum(std::string_view name) {
    for (size_t i = 0; i < EnumNames<E>::names.size(); ++i)
        if (EnumNames<E>::names[i] == name) return static_cast<E>(static_cast<int32_t>(i));
    return std::nullopt;
}

}  // namespace veka
