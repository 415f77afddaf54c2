/*
 * Keeps coroutines in a flat list and resumes each one when its wait is over. The Wait functions
 * turn a delay into absolute frame or time limits, Ready tests them, and Resume runs the innermost
 * routine to its next suspension. Routine code can call back into the scheduler during a walk of
 * the list, so passes_ counts the nested walks and a finished entry keeps its slot, with an empty
 * top, until the outermost one compacts. Indices thus stay valid during a walk, but a reference to
 * an entry must not be used after routine code has run.
 */
#include "platform/routines/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/Log.h"

namespace veka {

namespace {
// With A awaiting B and B awaiting C, this gives C: the wait to test and the frame to resume sit
// at the end of the child chain.
Routine::Handle Leaf(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}
}  // namespace

detail::WaitAwaiter NextFrame() { return WaitFrames(1); }

detail::WaitAwaiter WaitFrames(int n) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Frame;
    // At frame 100, a count of 3 gives 103; 0 or less is raised to 1 and gives 101.
    w.frame = Time::frameCount + std::max(1, n);
    return {std::move(w)};
}

detail::WaitAwaiter WaitSeconds(float seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::ScaledTime;
    w.until = Time::time + double(seconds);
    // Without the frame limit, WaitSeconds(0) would already be over in the frame that asked for
    // it.
    w.frame = Time::frameCount + 1;
    return {std::move(w)};
}

detail::WaitAwaiter WaitRealSeconds(float seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealTime;
    w.until = Time::unscaledTime + double(seconds);
    w.frame = Time::frameCount + 1;
    return {std::move(w)};
}

detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.predicate = std::move(predicate);
    w.frame = Time::frameCount + 1;
    return {std::move(w)};
}

detail::WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::While;
    w.predicate = std::move(predicate);
    w.frame = Time::frameCount + 1;
    return {std::move(w)};
}

detail::WaitAwaiter WaitFixedStep() {
    RoutineWait w;
    w.kind = RoutineWait::Kind::FixedStep;
    return {std::move(w)};
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e.top) e.top.destroy();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, bool isInvoke) {
    if (!routine) return {};
    // Ids count up from 1 and are not reused, so an old handle cannot match a later routine.
    const uint64_t id = ++nextId_;
    entries_.push_back(Entry{owner, routine.Release(), id, isInvoke, false, false});
    ++passes_;  // a routine started from this one must not compact the entries under it
    Resume(entries_.size() - 1);
    if (--passes_ == 0 && dirty_) Compact();
    // A routine that ended or was stopped during this first run yields an empty handle.
    return IsRunning({id}) ? RoutineHandle{id} : RoutineHandle{};
}

void RoutineScheduler::Destroy(Entry& e) {
    // A coroutine frame must not be destroyed while it executes, as when a routine stops itself;
    // Resume and Step look for the mark afterwards.
    if (e.running) {
        e.cancelled = true;  // destroyed once it suspends
        return;
    }
    // The slot is emptied before its frame is destroyed, so a Stop made by the frame's destructors
    // cannot destroy it twice.
    dirty_ = true;
    // The frame's locals may start routines as they go, moving the entries: `e` is not touched after.
    if (auto frame = std::exchange(e.top, {})) frame.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].id == handle.id) {
            if (entries_[i].top) Destroy(entries_[i]);
            return;
        }
}

void RoutineScheduler::StopAll(const Component* owner, bool invokesOnly) {
    ++passes_;  // no compaction under the walk; routines started by the frames going away stay
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.owner == owner && e.top && (!invokesOnly || e.isInvoke)) Destroy(e);
    }
    if (--passes_ == 0 && dirty_) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    for (const auto& e : entries_)
        if (e.id == handle.id) return e.top && !e.cancelled;
    return false;
}

size_t RoutineScheduler::CountOf(const Component* owner, bool invokesOnly) const {
    size_t n = 0;
    for (const auto& e : entries_)
        if (e.owner == owner && e.top && !e.cancelled && (!invokesOnly || e.isInvoke)) ++n;
    return n;
}

void RoutineScheduler::Resume(size_t index) {
    Routine::Handle leaf = Leaf(entries_[index].top);
    leaf.promise().wait = {};
    entries_[index].running = true;
    leaf.resume();
    // The vector may have grown while the routine ran.
    Entry& e = entries_[index];
    e.running = false;
    // The test is on top, not on the leaf: a child that ends leaves the entry alive.
    if (e.top.done()) {
        if (auto err = e.top.promise().error) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& ex) {
                Log::Error(std::string("routine stopped by an exception: ") + ex.what());
            } catch (...) {
                Log::Error("routine stopped by an exception");
            }
        }
        // Sends a finished routine down the same path as one stopped while it ran; running is
        // already false, so Destroy frees the frame now.
        e.cancelled = true;
    }
    if (e.cancelled) Destroy(e);
}

bool RoutineScheduler::Ready(const RoutineWait& w, bool fixedPass) {
    using K = RoutineWait::Kind;
    // No predicate is called in a fixed pass, which is why StepFixed needs no running mark around
    // this test.
    if (fixedPass) return w.kind == K::FixedStep;
    switch (w.kind) {
        case K::None: return true;
        case K::Frame: return Time::frameCount >= w.frame;
        // The slack absorbs rounding in the clock: 5.4999999999 passes for a limit of 5.5.
        case K::ScaledTime: return Time::frameCount >= w.frame && Time::time + 1e-9 >= w.until;
        case K::RealTime: return Time::frameCount >= w.frame && Time::unscaledTime + 1e-9 >= w.until;
        case K::Until: return Time::frameCount >= w.frame && w.predicate();
        case K::While: return Time::frameCount >= w.frame && !w.predicate();
        case K::FixedStep: return false;
    }
    return false;
}

void RoutineScheduler::Step() {
    ++passes_;
    const size_t count = entries_.size();  // routines started during this pass wait for the next
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (!e.top || e.cancelled) continue;
        // The routine is held, not dropped. Limits are absolute, so a wait until 5.5 whose owner
        // becomes active again at 8 ends in the next Step.
        if (!e.owner->isActiveAndAlive()) continue;
        e.running = true;  // a condition may stop this routine (or start others) while it is checked
        const bool ready = Ready(Leaf(e.top).promise().wait, false);
        // Looked up again because a routine started by the condition may have reallocated the
        // vector.
        Entry& checked = entries_[i];
        checked.running = false;
        if (checked.cancelled) Destroy(checked);
        else if (ready) Resume(i);
    }
    if (--passes_ == 0 && dirty_) Compact();
}

void RoutineScheduler::StepFixed() {
    ++passes_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (!e.top || e.cancelled || !e.owner->isActiveAndAlive()) continue;
        if (Ready(Leaf(e.top).promise().wait, true)) Resume(i);
    }
    if (--passes_ == 0 && dirty_) Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.top && !e.running; });
    dirty_ = false;
}

}  // namespace veka
