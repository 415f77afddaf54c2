#pragma once
#include <cstddef>
#include <vector>

namespace veka {

/// The enabled components of one kind, for backends that walk them every frame without searching the scenes.
/// Members keep their slot in `listIndex`; removal swaps the last member in.
template <class T>
class ComponentList {
public:
    static void Add(T* item) {
        auto& v = Items();
        if (item->listIndex >= 0) return;
        if (v.capacity() == v.size()) v.reserve(v.empty() ? 256 : v.size() * 2);
        item->listIndex = int(v.size());
        v.push_back(item);
    }
    static void Remove(T* item) {
        auto& v = Items();
        int i = item->listIndex;
        if (i < 0 || size_t(i) >= v.size() || v[size_t(i)] != item) return;
        v[size_t(i)] = v.back();
        v[size_t(i)]->listIndex = i;
        v.pop_back();
        item->listIndex = -1;
    }
    static const std::vector<T*>& All() { return Items(); }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace veka
