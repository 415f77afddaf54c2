#pragma once

namespace veka {

/// The fading copies a moving target leaves behind, as targets drive them.
class IGhostTrail {
public:
    virtual ~IGhostTrail() = default;
    virtual void Appear() = 0;
    virtual void Disappear() = 0;
    /// Drops the copies shown so far.
    virtual void Clear() = 0;
};

}  // namespace veka
