#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace veka {

/// The overlapping pairs of one step compared with the step before: enter and exit events, delivered
/// after the step through weak handles. `C` is `Collider` or `Collider2D`.
template <class C>
class TriggerPairs {
public:
    TriggerPairs() {
        previous_.reserve(256);
        current_.reserve(256);
        events_.reserve(256);
    }

    void Begin() { current_.clear(); }
    void Add(C* a, C* b) {
        if (a == b) return;
        if (b->GetInstanceID() < a->GetInstanceID()) std::swap(a, b);
        current_.push_back({a->GetInstanceID(), b->GetInstanceID(), Ref<C>(a), Ref<C>(b)});
    }
    /// Sorts this step's pairs and lists what began and what ended.
    void Finish() {
        std::sort(current_.begin(), current_.end(), Less);
        current_.erase(std::unique(current_.begin(), current_.end(), Same), current_.end());
        events_.clear();
        size_t i = 0, j = 0;
        while (i < previous_.size() || j < current_.size()) {
            if (j == current_.size() || (i < previous_.size() && Less(previous_[i], current_[j]))) {
                events_.push_back({previous_[i].ra, previous_[i].rb, false});
                ++i;
            } else if (i == previous_.size() || Less(current_[j], previous_[i])) {
                events_.push_back({current_[j].ra, current_[j].rb, true});
                ++j;
            } else {
                ++i, ++j;
            }
        }
        previous_.swap(current_);
    }
    /// Calls `send(receiver, other, enter)` for both sides of every event; each call is skipped once
    /// either collider is gone.
    template <class F>
    void Deliver(F&& send) {
        for (size_t e = 0; e < events_.size(); ++e) {
            const Event ev = events_[e];
            if (!ev.a || !ev.b) continue;
            send(*ev.a.Get(), *ev.b.Get(), ev.enter);
            if (!ev.a || !ev.b) continue;
            send(*ev.b.Get(), *ev.a.Get(), ev.enter);
        }
        events_.clear();
    }
    /// Calls `hook(component, other)` on every live, enabled component of `receiver`'s object,
    /// stopping as soon as either collider is gone.
    template <class Hook>
    static void SendToObject(C& receiver, C& other, Hook&& hook) {
        Ref<C> self(&receiver), peer(&other);
        GameObject* go = receiver.gameObject();
        for (size_t k = 0; k < go->components().size(); ++k) {
            Component* c = go->components()[k].get();
            if (!c->isActiveAndEnabled()) continue;
            hook(*c, other);
            if (!self || !peer) return;
        }
    }
    size_t pairCount() const { return previous_.size(); }
    /// Enter and exit events waiting for `Deliver`.
    size_t eventCount() const { return events_.size(); }
    void Clear() { previous_.clear(), current_.clear(), events_.clear(); }

private:
    struct Pair {
        uint64_t a, b;
        Ref<C> ra, rb;
    };
    struct Event {
        Ref<C> a, b;
        bool enter;
    };
    static bool Less(const Pair& x, const Pair& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }
    static bool Same(const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; }
    std::vector<Pair> previous_, current_;
    std::vector<Event> events_;
};

}  // namespace veka
