/*
 * Keeps entries in a vector of slots, some of which may be empty. `Remove` empties a slot without
 * moving the others and notes its index in `free_`; `Add` fills the last noted slot before it
 * grows the vector. Iteration skips empty slots, so `count_`, not the vector's length, is the
 * map's size. `Add` does not look for the key, so its callers check first to keep keys unique.
 */
#pragma once
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <optional>
#include <utility>
#include <vector>

namespace veka {

/// A small map that enumerates in insertion order; a removed entry's position is taken by the next entry added
/// (the last freed position first). Lookups are linear: it holds a handful of entries.
template <class K, class V>
class OrderedMap {
public:
    // The key is not const, so code iterating a mutable map can write to it and must keep it
    // unique.
    struct Entry {
        K key;
        V value;
    };

    template <class SlotIt, class E>
    class Iter {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::remove_const_t<E>;
        using difference_type = std::ptrdiff_t;
        using pointer = E*;
        using reference = E&;
        Iter() = default;
        // Skipping at once puts `begin()` on the first filled slot, or makes it equal `end()` when
        // none is filled.
        Iter(SlotIt it, SlotIt end) : it_(it), end_(end) { Skip(); }
        E& operator*() const { return **it_; }
        E* operator->() const { return &**it_; }
        Iter& operator++() { ++it_; Skip(); return *this; }
        Iter operator++(int) { Iter old = *this; ++*this; return old; }
        bool operator==(const Iter& o) const { return it_ == o.it_; }
        bool operator!=(const Iter& o) const { return it_ != o.it_; }

    private:
        // The end test comes first, since the end position must not be dereferenced.
        void Skip() { while (it_ != end_ && !it_->has_value()) ++it_; }
        SlotIt it_{}, end_{};
    };
    using iterator = Iter<typename std::vector<std::optional<Entry>>::iterator, Entry>;
    using const_iterator = Iter<typename std::vector<std::optional<Entry>>::const_iterator, const Entry>;

    iterator begin() { return {slots_.begin(), slots_.end()}; }
    iterator end() { return {slots_.end(), slots_.end()}; }
    const_iterator begin() const { return {slots_.begin(), slots_.end()}; }
    const_iterator end() const { return {slots_.end(), slots_.end()}; }

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    // The pointer holds until the entry is removed, the map is cleared, or an addition makes the
    // vector reallocate.
    V* Find(const K& key) {
        for (auto& s : slots_)
            if (s && s->key == key) return &s->value;
        return nullptr;
    }
    // The cast only reaches the search above, which changes nothing, and the result is const
    // again.
    const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(const K& key) const { return Find(key) != nullptr; }

    /// Adds the entry unless the key is present; answers whether it was added.
    bool Insert(K key, V value) {
        if (Contains(key)) return false;
        Add(std::move(key), std::move(value));
        return true;
    }
    /// Adds the entry or replaces the value of a present key.
    V& InsertOrAssign(K key, V value) {
        if (V* v = Find(key)) { *v = std::move(value); return *v; }
        return Add(std::move(key), std::move(value));
    }
    // No slot moves, so iterators stay valid and one standing on the removed entry can still be
    // advanced.
    bool Remove(const K& key) {
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i] && slots_[i]->key == key) {
                slots_[i].reset();
                free_.push_back(i);
                --count_;
                return true;
            }
        return false;
    }
    // `free_` must go too, or its indices would point past the emptied vector.
    void Clear() { slots_.clear(); free_.clear(); count_ = 0; }

private:
    // With A, B and C stored, removing A then B leaves 0, 1 in `free_`; adding D fills slot 1 and
    // E slot 0, so iteration gives E, D, C.
    V& Add(K key, V value) {
        ++count_;
        if (!free_.empty()) {
            const size_t i = free_.back();
            free_.pop_back();
            slots_[i].emplace(Entry{std::move(key), std::move(value)});
            return slots_[i]->value;
        }
        slots_.emplace_back(Entry{std::move(key), std::move(value)});
        return slots_.back()->value;
    }

    std::vector<std::optional<Entry>> slots_;
    std::vector<size_t> free_;
    size_t count_ = 0;
};

}  // namespace veka
