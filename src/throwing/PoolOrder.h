#pragma once
#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace veka {

/// The handing-out rule of every pool: the first inactive member among the first `amount` slots, else the
/// least recently handed out member of `queue`; the one handed out goes to the end of the queue.
template <class T>
T* NextPooled(const std::vector<Ref<T>>& pool, int amount, std::vector<Ref<T>>& queue) {
    const size_t scanned = std::min(pool.size(), size_t(std::max(amount, 0)));
    T* chosen = nullptr;
    for (size_t i = 0; i < scanned && !chosen; ++i)
        if (T* member = pool[i].Get(); member && !member->gameObject()->activeInHierarchy()) chosen = member;
    if (!chosen) {
        std::erase_if(queue, [](const Ref<T>& r) { return !r; });
        if (queue.empty()) return nullptr;
        chosen = queue.front().Get();
    }
    std::erase_if(queue, [chosen](const Ref<T>& r) { return r.Get() == chosen; });
    queue.push_back(Ref<T>(chosen));
    return chosen;
}

}  // namespace veka
