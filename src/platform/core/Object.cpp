/*
 * Gives each engine object a slot in one shared table and stamps both with the same generation, so
 * a handle resolves only while the two agree. Releasing an object bumps the slot's generation,
 * which empties its handles; the destructor then puts the slot on a free list for a later object.
 */
#include "platform/core/Object.h"

namespace veka {
namespace detail {
std::vector<HandleSlot>& HandleTable() {
    static std::vector<HandleSlot> table(1);
    return table;
}
namespace {
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
uint64_t g_nextInstanceId = 1;
}  // namespace
}  // namespace detail

Object::Object() : instanceId_(detail::g_nextInstanceId++) {
    auto& table = detail::HandleTable();
    auto& free = detail::FreeSlots();
    if (!free.empty()) {
        slot_ = free.back();
        free.pop_back();
    } else {
        slot_ = uint32_t(table.size());
        table.push_back({});
    }
    auto& s = table[slot_];
    s.object = this;
    // Generation 0 means "never valid", so skip it on wrap-around.
    if (++s.generation == 0) s.generation = 1;
    generation_ = s.generation;
}

Object::~Object() {
    ReleaseHandle();
    detail::FreeSlots().push_back(slot_);
}

// A second call does nothing, because the first leaves the slot's generation different from
// `generation_`.
void Object::ReleaseHandle() {
    auto& s = detail::HandleTable()[slot_];
    if (s.generation == generation_ && s.object) {
        s.object = nullptr;
        if (++s.generation == 0) s.generation = 1;
    }
}

}  // namespace veka
