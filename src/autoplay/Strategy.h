#pragma once

namespace veka {

class PlayContext;

/// How the autoplayer plays one kind of mission once play has begun (menus, tutorials and pauses are the
/// autoplayer's own). One per weapon; levels choose theirs in `StrategyTable`.
class Strategy {
public:
    virtual ~Strategy() = default;
    virtual const char* name() const = 0;
    /// Looks and acts; returns the seconds until it looks again (0: next frame).
    virtual float Play(PlayContext& context) = 0;
};

}  // namespace veka
