/*
 * Holds the authored data of one trial in public fields, with accessors over them. The name and
 * description are localization terms that their accessors translate; the other values come out as
 * stored.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/TournamentTypes.h"

namespace veka {

/// One authored trial of a competition.
class Mission {
public:
    uint32_t id = 0;
    /// Term suffixes under "Epreuves/".
    std::string name;
    std::string description;
    MissionType type = MissionType::SHURIKEN;
    // The `veka::` is needed because the method `ScoreType()` hides the type of that name inside
    // the class; `Level` below has the same clash.
    std::vector<veka::ScoreType> scoreType;
    std::string profile_picture;
    int32_t minScore = 0;
    int32_t maxScore = 0;
    veka::Level level = veka::Level::MAIN;
    int32_t difficulty = 0;
    bool _isVisible = true;

    uint32_t Id() const { return id; }
    std::string Name() const;
    std::string Description() const;
    MissionType Type() const { return type; }
    /// A copy: callers cannot reorder the authored list.
    std::vector<veka::ScoreType> ScoreType() const { return scoreType; }
    const std::string& Profile_picture() const { return profile_picture; }
    void Profile_picture(std::string picture) { profile_picture = std::move(picture); }
    int32_t MinScore() const { return minScore; }
    int32_t MaxScore() const { return maxScore; }
    veka::Level Level() const { return level; }
    int32_t Difficulty() const { return difficulty; }
    bool isVisible() const { return _isVisible; }
    // The bound is inclusive: with a `minScore` of 10, a score of 10 makes the mission active and
    // 9 does not.
    bool isActive(int32_t score) const { return score >= minScore; }

    Mission Clone() const { return *this; }
};

}  // namespace veka
