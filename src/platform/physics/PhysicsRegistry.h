#pragma once
#include <cstddef>
#include <vector>

namespace veka {

/// A physics world's list of registered components (colliders or bodies). Each component knows its world
/// and its place in the list, so that adding and removing cost the same whatever the count.
template <class T, class World>
class PhysicsRegistry {
public:
    PhysicsRegistry(World* T::*world, int T::*index, size_t capacity) : world_(world), index_(index) {
        items_.reserve(capacity);
    }

    /// Registers `item` in `owner`; false when it already is.
    bool Add(T& item, World* owner) {
        if (item.*world_ == owner) return false;
        item.*world_ = owner;
        item.*index_ = int(items_.size());
        items_.push_back(&item);
        return true;
    }

    /// Takes `item` out of `owner` (the last one fills its place); false when it was not there.
    bool Remove(T& item, World* owner) {
        if (item.*world_ != owner) return false;
        T* last = items_.back();
        items_[size_t(item.*index_)] = last;
        last->*index_ = item.*index_;
        items_.pop_back();
        item.*world_ = nullptr;
        item.*index_ = -1;
        return true;
    }

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T* back() const { return items_.back(); }
    T* operator[](size_t i) const { return items_[i]; }
    typename std::vector<T*>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<T*>::const_iterator end() const { return items_.end(); }

private:
    World* T::*world_;
    int T::*index_;
    std::vector<T*> items_;
};

}  // namespace veka
