#pragma once
#include "platform/events/Event.h"
#include "common/TournamentTypes.h"

namespace veka {

/// The pause and end-of-mission panel as the mission controller drives it.
class PausePanel {
public:
    virtual ~PausePanel() = default;
    virtual void PauseDisplay() = 0;
    virtual void EndDisplay(ResultatType type) = 0;
    virtual void EndGameDisplay() = 0;
    /// Raised when the panel has finished appearing.
    virtual Event<>& OnFinishDisplay() = 0;
};

}  // namespace veka
