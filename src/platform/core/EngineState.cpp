// The current engine and the slots of its per-engine values: apart from the loop, so that tools and the
// fuzzer that use per-engine values without running an engine link without the rest of the engine.
#include <atomic>

#include "platform/core/Engine.h"

namespace veka {

namespace {
Engine* g_current = nullptr;
}

Engine& Engine::Current() { return *g_current; }
bool Engine::HasCurrent() { return g_current != nullptr; }
void Engine::SetCurrent(Engine* engine) { g_current = engine; }

size_t Engine::NewStateSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

void Engine::SetStateSlot(size_t slot, std::shared_ptr<void> value) {
    if (slot >= state_.size()) state_.resize(slot + 1);
    state_[slot] = std::move(value);
}

}  // namespace veka
