#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

namespace veka {

using ListenerId = uint64_t;
class ScopedConnection;

/// An observer list with zero or one argument. Scene-wired listeners are bound to a target object when
/// the scene is built and skipped once it is gone; run-time listeners are added by code. Dispatch runs on
/// a snapshot, so listeners may add or remove listeners, or destroy objects, while it runs.
template <class... Args>
class Event {
    static_assert(sizeof...(Args) <= 1, "events carry zero or one argument");

public:
    using Action = std::function<void(Args...)>;

    Event() = default;
    // Copying an event copies its listeners (a template's wiring travels with its copies), not its anchor.
    Event(const Event& other) : listeners_(other.listeners_), nextId_(other.nextId_) {}
    Event& operator=(const Event& other) {
        listeners_ = other.listeners_;
        nextId_ = other.nextId_;
        return *this;
    }

    /// Adds a run-time listener; the id removes it.
    ListenerId AddListener(Action action) { return Add(std::move(action), false, {}); }

    /// Adds a scene-wired listener, called only while `target` lives.
    ListenerId AddWiredListener(Ref<Object> target, Action action) {
        return Add(std::move(action), true, target);
    }

    void RemoveListener(ListenerId id) {
        if (!listeners_) return;
        Mutable();
        std::erase_if(*listeners_, [id](const Listener& l) { return l.id == id; });
    }

    /// Removes the run-time listeners only; the scene's wiring stays.
    void RemoveAllListeners() {
        if (!listeners_) return;
        Mutable();
        std::erase_if(*listeners_, [](const Listener& l) { return !l.wired; });
    }

    template <class... A>
    void Invoke(A&&... args) const {
        if (!listeners_ || listeners_->empty()) return;
        auto snapshot = listeners_;  // keeps this list alive even if a listener edits the event
        for (const Listener& l : *snapshot) {
            if (l.wired && !l.target) continue;
            l.action(args...);
        }
    }

    size_t ListenerCount() const { return listeners_ ? listeners_->size() : 0; }
    size_t RuntimeListenerCount() const {
        size_t n = 0;
        if (listeners_)
            for (const auto& l : *listeners_) n += l.wired ? 0 : 1;
        return n;
    }

private:
    friend class ScopedConnection;
    struct Listener {
        ListenerId id;
        bool wired;
        Ref<Object> target;
        Action action;
    };

    ListenerId Add(Action action, bool wired, Ref<Object> target) {
        Mutable();
        ListenerId id = ++nextId_;
        listeners_->push_back(Listener{id, wired, target, std::move(action)});
        return id;
    }

    // Copy on write: a dispatch in progress keeps iterating its own snapshot.
    void Mutable() {
        if (!listeners_) listeners_ = std::make_shared<std::vector<Listener>>();
        else if (listeners_.use_count() > 1) listeners_ = std::make_shared<std::vector<Listener>>(*listeners_);
    }

    // Tells a connection whether its event still exists; made when the first one connects.
    std::weak_ptr<Event*> Anchor() {
        if (!anchor_) anchor_ = std::make_shared<Event*>(this);
        return anchor_;
    }

    std::shared_ptr<std::vector<Listener>> listeners_;
    ListenerId nextId_ = 0;
    std::shared_ptr<Event*> anchor_;
};

/// Removes its listener when it goes out of scope (unless the event went first).
class ScopedConnection {
public:
    ScopedConnection() = default;
    template <class... Args>
    ScopedConnection(Event<Args...>& event, typename Event<Args...>::Action action)
        : disconnect_([anchor = event.Anchor(), id = event.AddListener(std::move(action))] {
              if (auto alive = anchor.lock()) (*alive)->RemoveListener(id);
          }) {}
    ScopedConnection(ScopedConnection&& o) noexcept : disconnect_(std::move(o.disconnect_)) { o.disconnect_ = nullptr; }
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        Disconnect();
        disconnect_ = std::move(o.disconnect_);
        o.disconnect_ = nullptr;
        return *this;
    }
    ~ScopedConnection() { Disconnect(); }
    void Disconnect() {
        if (disconnect_) disconnect_();
        disconnect_ = nullptr;
    }

private:
    std::function<void()> disconnect_;
};

}  // namespace veka
