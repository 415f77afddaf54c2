/*
 * Checks what listeners may do to an event while it dispatches, and how a listener's life ends.
 * Invoke works on a snapshot, so adding or removing listeners during a call changes only later
 * dispatches. The tests count calls in locals captured by reference and compare them after each
 * Invoke.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/events/Event.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

class Target : public Component {};

class EventTest : public test::HeadlessFixture {};

TEST_F(EventTest, DispatchRunsOnASnapshotWhileListenersChange) {
    Event<int> ev;
    std::vector<int> calls;
    // Captured by reference, so the first listener reads the id assigned below, not this 0.
    ListenerId second = 0;
    ev.AddListener([&](int v) {
        calls.push_back(v);
        ev.RemoveListener(second);                           // still called this time
        ev.AddListener([&](int w) { calls.push_back(w * 100); });  // called from the next dispatch
    });
    second = ev.AddListener([&](int v) { calls.push_back(-v); });
    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<int>{1, -1}));
    calls.clear();
    ev.Invoke(2);
    // The first listener gives 2 and the one it added last time gives 2 * 100 = 200. The one it
    // adds now stays silent, and removing the same id a second time changes nothing.
    EXPECT_EQ(calls, (std::vector<int>{2, 200}));
}

TEST_F(EventTest, RemoveAllListenersKeepsTheSceneWiringAndWiredListenersDieWithTheirTarget) {
    Event<> ev;
    int wired = 0, runtime = 0;
    Target* t = GameObject::Create("T")->AddComponent<Target>();
    ev.AddWiredListener(Ref<Object>(t), [&] { ++wired; });
    ev.AddListener([&] { ++runtime; });
    ev.RemoveAllListeners();
    ev.Invoke();
    EXPECT_EQ(wired, 1);
    EXPECT_EQ(runtime, 0);

    Destroy(t->gameObject());
    ev.Invoke();
    EXPECT_EQ(wired, 1) << "a destroyed target's listener is skipped";
}

TEST_F(EventTest, ListenerMayDestroyObjectsAndTheEventItself) {
    auto owned = std::make_unique<Event<>>();
    int after = 0;
    // Destroys the event inside its own Invoke, while the second listener is still due.
    owned->AddListener([&] { owned.reset(); });
    owned->AddListener([&] { ++after; });
    owned->Invoke();
    EXPECT_EQ(after, 1) << "the snapshot outlives the event";
}

TEST_F(EventTest, ScopedConnectionDisconnects) {
    Event<float> ev;
    float got = 0;
    {
        ScopedConnection c(ev, [&](float v) { got = v; });
        ev.Invoke(1.5f);
    }
    ev.Invoke(3.f);
    EXPECT_FLOAT_EQ(got, 1.5f);
    EXPECT_EQ(ev.ListenerCount(), 0u);

    // The event may go first, as when the publisher's object is removed before the subscriber's.
    auto gone = std::make_unique<Event<float>>();
    // Disconnect, and later the destructor, must cope with an event that is already gone.
    ScopedConnection outlives(*gone, [&](float v) { got = v; });
    gone.reset();
    outlives.Disconnect();
}

}  // namespace
}  // namespace veka
