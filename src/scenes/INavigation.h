#pragma once

namespace veka {

/// An element of the Back stack: it pushes itself when it opens and closes when popped.
class INavigation {
public:
    virtual ~INavigation() = default;
    virtual void EnqueueNavigation() = 0;
    virtual void DequeueNavigation() = 0;
};

}  // namespace veka
