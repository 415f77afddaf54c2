#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace veka {

/// Base of every engine object reachable through a `Ref`: holds its slot in the handle table.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique for the life of the process; never reused.
    uint64_t GetInstanceID() const { return instanceId_; }

protected:
    /// Empties every `Ref` to this object (the memory stays valid until it is deleted).
    void ReleaseHandle();

private:
    template <class T> friend class Ref;
    friend class GameObject;
    friend void Destroy(class Component*);
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    uint64_t instanceId_ = 0;
};

namespace detail {
struct HandleSlot {
    Object* object = nullptr;
    uint32_t generation = 0;
};
/// Generation-checked handle table shared by all `Ref`s; slot 0 is never used.
std::vector<HandleSlot>& HandleTable();
}  // namespace detail

}  // namespace veka
