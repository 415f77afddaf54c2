#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/Mission.h"
#include "common/TournamentTypes.h"

namespace veka {

/// One authored competition: a discipline and its ordered missions.
class Competition {
public:
    uint32_t id = 0;
    /// Term suffixes under "Epreuves/".
    std::string name;
    std::string description;
    MissionType type = MissionType::SHURIKEN;
    std::string profile_picture;
    int32_t maxScore = 0;
    std::vector<Mission> missions;
    bool _isVisible = true;
    bool _isActive = true;

    uint32_t Id() const { return id; }
    std::string Name() const;
    std::string Description() const;
    MissionType Type() const { return type; }
    const std::string& Profile_picture() const { return profile_picture; }
    int32_t MaxScore() const { return maxScore; }
    /// A copy: callers cannot reorder the authored list.
    std::vector<Mission> Missions() const { return missions; }
    bool isVisible() const { return _isVisible; }
    bool isActive() const { return _isActive; }
    /// Number of visible missions (they come first in `missions`).
    uint32_t VisibleMissionCount() const;

    Competition Clone() const { return *this; }
};

}  // namespace veka
