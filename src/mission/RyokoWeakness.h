#pragma once
#include "mission/AbstractWeakness.h"

namespace veka {

/// A sword slash cuts fewer targets.
class RyokoWeakness : public AbstractWeakness {
public:
    /// What the handicap caps: a blade's cuts per slash.
    class SlashLimit {
    public:
        virtual ~SlashLimit() = default;
        virtual void SetMaxTargetCutBySlash(int count) = 0;
    };

    int maxHitObjectBySlash = 2;

    /// Caps every blade of the scene; a scene without blades is left as it is.
    void Init() override;
    void Run() override {}
    void Stop() override {}
};

}  // namespace veka
