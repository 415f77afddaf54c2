#pragma once
#include <cstdint>
#include <vector>

#include "platform/routines/Routine.h"

namespace veka {

class Component;

/// Runs every live routine of the engine; owned by `Engine`.
class RoutineScheduler {
public:
    RoutineScheduler() { entries_.reserve(256); }
    ~RoutineScheduler();

    /// Runs the routine up to its first wait, then keeps it until it ends or is stopped.
    RoutineHandle Start(Component* owner, Routine routine, bool isInvoke = false);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner, bool invokesOnly = false);
    bool IsRunning(RoutineHandle handle) const;
    size_t CountOf(const Component* owner, bool invokesOnly = false) const;

    /// Resumes the routines whose frame, time or condition wait is over.
    void Step();
    /// Resumes the routines waiting for a physics step.
    void StepFixed();

    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        Component* owner;
        Routine::Handle top;
        uint64_t id;
        bool isInvoke;
        bool running;
        bool cancelled;
    };
    void Resume(size_t index);
    void Destroy(Entry& e);
    void Compact();
    static bool Ready(const RoutineWait& w, bool fixedPass);

    std::vector<Entry> entries_;
    uint64_t nextId_ = 0;
    bool dirty_ = false;
    int passes_ = 0;  // entries are compacted only outside a pass
};

}  // namespace veka
