#pragma once
#include "tournament/ScoringRules.h"

namespace veka {

/// What a difficulty component sets on the mission controller before play.
class MissionRulesTarget {
public:
    virtual ~MissionRulesTarget() = default;
    virtual void SetScoringRules(const ScoringRules& rules) = 0;
    virtual void SetChronometerTime(float seconds) = 0;
};

}  // namespace veka
