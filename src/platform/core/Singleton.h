#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/PerEngine.h"
#include "platform/core/Ref.h"

namespace veka {

/// A controller reached through `Instance()`: the first one created wins, a later one destroys itself.
/// Each engine has its own.
template <class T>
class Singleton : public Component {
public:
    static T* Instance() { return instance_.value().Get(); }

protected:
    /// Call first thing in Awake; false when another instance exists (this object is then destroyed
    /// and Awake should return).
    bool ClaimInstance() {
        T* self = static_cast<T*>(this);
        if (T* other = instance_.value().Get(); other && other != self) {
            Destroy(gameObject());
            return false;
        }
        instance_ = Ref<T>(self);
        return true;
    }

private:
    static inline PerEngine<Ref<T>> instance_;
};

}  // namespace veka
