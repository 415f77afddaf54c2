/*
 * Holds a ninja's authored data in public fields, with read accessors over them. The name and the
 * two ability texts are stored as localization terms and come out translated, while the
 * description and the pictures come out as stored.
 */
#pragma once
#include <cstdint>
#include <string>

#include "common/TournamentTypes.h"

namespace veka {

/// One selectable ninja of the authored roster.
class Character {
public:
    /// The character's strength and weakness.
    struct Ability {
        MissionType force = MissionType::SHURIKEN;
        MissionType weakness = MissionType::SHURIKEN;
        std::string force_sprite;
        std::string weakness_sprite;
        // Term suffix under "Dojo/", like `weakness_text` below.
        std::string force_text;
        std::string weakness_text;
    };

    uint32_t id = 0;
    /// Term suffix under "Dojo/".
    std::string name;
    std::string description;
    int32_t age = 0;
    Ability ability;
    bool isHidden = false;

    uint32_t Id() const { return id; }
    std::string Name() const;
    // A reference into this object, so it must not outlive the character.
    const std::string& Description() const { return description; }
    int32_t Age() const { return age; }
    MissionType Force() const { return ability.force; }
    MissionType Weakness() const { return ability.weakness; }
    const std::string& Profile_picture_force() const { return ability.force_sprite; }
    const std::string& Profile_picture_weak() const { return ability.weakness_sprite; }
    std::string Force_text() const;
    std::string Weak_text() const;
    bool IsHidden() const { return isHidden; }

    Character Clone() const { return *this; }
};

}  // namespace veka
