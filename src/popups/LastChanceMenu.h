#pragma once

namespace veka {

/// What the last-chance offer asks of the mission-selection screen.
class LastChanceMenu {
public:
    virtual ~LastChanceMenu() = default;
    virtual void DisplayLastChanceMode() = 0;
    virtual void DisplayEndTournament() = 0;
};

}  // namespace veka
