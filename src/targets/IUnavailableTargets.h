#pragma once

namespace veka {

/// A mission that counts down the targets left to hit.
class IUnavailableTargets {
public:
    virtual ~IUnavailableTargets() = default;
    virtual void UnavailableTarget(int amount) = 0;
};

}  // namespace veka
