/*
 * Records the hooks of components as strings and compares whole sequences, so a missing, repeated
 * or misplaced call fails a test. Recorder writes "id.Hook" into one shared list, which the
 * fixture empties before each test and the tests empty again once their setup is done. Awake and
 * OnEnable run as soon as a component is added to an active object, unless a build scope is open;
 * then they wait for the scope to close. Start and the updates follow in the frame loop, and
 * destroyed objects are hidden at once but removed at the end of the frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Singleton.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

// Shared by all recorders, so the order between different objects can be checked too.
std::vector<std::string> g_calls;

class Recorder : public Component {
public:
    std::string id;
    std::function<void()> onDisable, onDestroy;
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override {
        g_calls.push_back(id + ".OnDisable");
        // The callback is taken out before it runs, so it fires once. A callback that makes the
        // object active again therefore does not fire on the next deactivation, and clearing the
        // member cannot destroy the function being run.
        if (onDisable) std::exchange(onDisable, nullptr)();
    }
    void OnDestroy() override {
        g_calls.push_back(id + ".OnDestroy");
        if (onDestroy) onDestroy();
    }
};

/// During its first Update, creates a recorder "B" and destroys the object named "Victim".
class Spawner : public Component {
public:
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        // The scope closes when Update returns, so "spawned" is recorded before B.Awake although B
        // is created first.
        Scene::BuildScope scope;  // B's fields are set before it wakes at the end of the scope
        GameObject* b = GameObject::Create("B");
        auto* r = b->AddComponent<Recorder>();
        r->id = "B";
        g_calls.push_back("spawned");
        // Victim has already had its Update in this frame, being created before the spawner, but
        // it still misses LateUpdate.
        Destroy(GameObject::Find("Victim"));
    }
};

class LifecycleTest : public test::HeadlessFixture {
protected:
    void SetUp() override { g_calls.clear(); }
    // The id is set after AddComponent. Outside a build scope the component has woken by then, so
    // its first hooks are recorded as ".Awake" and ".OnEnable" with no name. Tests that check
    // those two entries open a scope, create the object under an inactive parent, or set the id in
    // time in some other way.
    Recorder* MakeRecorder(const std::string& id, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(id, parent);
        auto* r = go->AddComponent<Recorder>();
        r->id = id;
        return r;
    }
};

TEST_F(LifecycleTest, HooksRunInOrderAndObjectsJoinAtTheEndOfTheFrame) {
    {
        Scene::BuildScope scope;  // fields first, then Awake, as a scene builder does
        MakeRecorder("A");
        MakeRecorder("Victim");
        GameObject::Create("S")->AddComponent<Spawner>();
        EXPECT_TRUE(g_calls.empty());
    }
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "Victim.Awake", "Victim.OnEnable"}));
    g_calls.clear();

    Step();
    // B wakes at once but joins the loop at the end of the frame; the marked Victim is skipped at once
    // and removed at the end of the frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Start", "Victim.Start", "A.Update", "Victim.Update", "spawned",
                                                 "B.Awake", "B.OnEnable", "A.LateUpdate", "Victim.OnDisable",
                                                 "Victim.OnDestroy"}));
    g_calls.clear();
    Step();
    // B starts before any Update of the frame, and from then on it takes its place after A.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenFirstActivatedAndStartOnlyWhenEnabled) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    // Under an inactive parent the new component does not wake, so the list is still empty after
    // this call.
    Recorder* child = MakeRecorder("C", parent->transform());
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    Step();
    EXPECT_TRUE(g_calls.empty());

    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    // Disabled after waking but before its first frame, so its Start is still due.
    child->SetEnabled(false);
    g_calls.clear();
    Step();
    EXPECT_TRUE(g_calls.empty()) << "a disabled component does not start";
    child->SetEnabled(true);
    Step();
    // Awake is not repeated, and the delayed Start comes in the first frame after enabling.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C.OnEnable", "C.Start", "C.Update", "C.LateUpdate"}));
    g_calls.clear();
    // The parent is switched, yet the child's component hears it, because activity is inherited.
    parent->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C.OnDisable"}));
}

TEST_F(LifecycleTest, AnOnDisableThatActivatesItsObjectAgainKeepsTheHooksPaired) {
    Recorder* a = MakeRecorder("A");
    // Both recorders sit on the same object, A before B, so A's callback runs while B has not been
    // told yet.
    auto* b = a->gameObject()->AddComponent<Recorder>();
    b->id = "B";
    Step();
    a->onDisable = [a] { a->gameObject()->SetActive(true); };
    g_calls.clear();
    a->gameObject()->SetActive(false);
    EXPECT_TRUE(a->gameObject()->activeInHierarchy());
    // The activation inside A's hook overrides the deactivation under way. B never got OnDisable,
    // so it gets no OnEnable either.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.OnDisable", "A.OnEnable"}));
    g_calls.clear();
    // A's callback was used up the first time, so this deactivation reaches both components.
    a->gameObject()->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.OnDisable", "B.OnDisable"}));
}

TEST_F(LifecycleTest, ObjectsActivatedAndComponentsEnabledInsideABuildScopeWakeAtItsEnd) {
    GameObject* hud = GameObject::Create("H");
    hud->SetActive(false);
    // K sits under H, which sits under the inactive root, so neither has woken before the scope
    // below.
    MakeRecorder("K", MakeRecorder("H", hud->transform())->transform());
    Recorder* e = MakeRecorder("E");
    // E woke when it was added and is only disabled, which is why it later gets OnEnable without
    // another Awake.
    e->SetEnabled(false);
    Step();
    g_calls.clear();
    {
        Scene::BuildScope scope;  // as a scene builder bringing back a surviving object
        hud->SetActive(true);
        e->SetEnabled(true);
        EXPECT_TRUE(g_calls.empty());
    }
    // Waking follows the order of activation, parents before children, with both hooks of one
    // component run before the next component's.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"H.Awake", "H.OnEnable", "K.Awake", "K.OnEnable", "E.OnEnable"}));
    g_calls.clear();
    Step();
    // E starts here as well, since it was disabled before its first frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"H.Start", "K.Start", "E.Start", "H.Update", "K.Update", "E.Update",
                                                 "H.LateUpdate", "K.LateUpdate", "E.LateUpdate"}));
}

/// Builds a child of its own in Awake, inside a build scope.
class Nester : public Recorder {
public:
    // Runs while the outer scope is closing. The inner scope wakes the child when this method
    // returns, before the nester's own OnEnable.
    void Awake() override {
        Recorder::Awake();
        Scene::BuildScope scope;
        auto* kid = GameObject::Create("Kid", transform())->AddComponent<Recorder>();
        kid->id = id + "Kid";
    }
};

TEST_F(LifecycleTest, AnAwakeThatBuildsInAScopeOfItsOwnWakesOnlyWhatItBuilt) {
    {
        Scene::BuildScope scope;
        GameObject::Create("A")->AddComponent<Nester>()->id = "A";
        MakeRecorder("B");
    }
    // "B" was still waiting in the outer scope when the inner one closed. It must not wake there,
    // so it comes last, after A.OnEnable.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Awake", "AKid.Awake", "AKid.OnEnable", "A.OnEnable", "B.Awake",
                                                 "B.OnEnable"}));
}

TEST_F(LifecycleTest, RefsReadEmptyAsSoonAsDestroyIsCalled) {
    Recorder* r = MakeRecorder("A");
    GameObject* child = GameObject::Create("Child", r->transform());
    Ref<GameObject> goRef(r->gameObject());
    Ref<Recorder> compRef(r);
    Ref<GameObject> childRef(child);
    // A ref to a derived component converts to a ref to its base and must read empty together with
    // it.
    Ref<Component> base = compRef;
    ASSERT_TRUE(goRef && compRef && childRef && base);

    Destroy(r->gameObject());
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(base);
    EXPECT_EQ(r->gameObject()->name(), "A") << "the object itself lives until the end of the frame";
    EXPECT_EQ(GameObject::Find("A"), nullptr) << "but is no longer found";
    // The raw pointers to the destroyed objects must not be used after this step; only the refs
    // may still be asked.
    Step();

    // A new object in a reused slot is not reachable through the old handle.
    Recorder* again = MakeRecorder("B");
    EXPECT_FALSE(compRef);
    EXPECT_TRUE(Ref<Recorder>(again));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    Recorder* r = MakeRecorder("A");
    Step();
    g_calls.clear();
    Destroy(r);
    Step();
    // There is no A.Update in the list: a component marked for destruction is skipped in the frame
    // that removes it.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.OnDisable", "A.OnDestroy"}));
    ASSERT_NE(GameObject::Find("A"), nullptr);
    EXPECT_EQ(GameObject::Find("A")->GetComponent<Recorder>(), nullptr);
}

// A is inactive and B lies below it, so both count as inactive for the lookups from the root. The
// flag true brings them back, parent before child.
TEST_F(LifecycleTest, ComponentLookupsHonourInactiveChildren) {
    GameObject* root = GameObject::Create("Root");
    Recorder* a = MakeRecorder("A", root->transform());
    Recorder* b = MakeRecorder("B", a->transform());
    a->gameObject()->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), a);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{a, b}));
    EXPECT_TRUE(root->GetComponentsInChildren<Recorder>().empty());
    // The search upwards begins at the object itself, so it finds B's own transform and not A's.
    EXPECT_EQ(b->GetComponentInParent<Transform>(), b->transform());
}

// Each case ties an object to the dying parent D in a different way, and the object must end with
// D. The followed ref must be empty afterwards, and the live keeper K must have gained no child.
TEST_F(LifecycleTest, WhatJoinsADestroyedHierarchyGoesWithIt) {
    struct Case {
        const char* what;
        // Acts around the destruction of D (child C, live keeper K) and names the object that must end.
        std::function<void(Recorder* d, Recorder* c, GameObject* k, Ref<Recorder>& followed)> act;
        std::vector<std::string> calls;  // of C and X from the destruction on
    };
    const Case cases[] = {
        {"component added to a destroyed object",
         [](Recorder* d, Recorder*, GameObject*, Ref<Recorder>& followed) {
             Destroy(d->gameObject());
             auto* x = d->gameObject()->AddComponent<Recorder>();
             x->id = "X";
             // X joins an object that is already marked, so it never wakes and no hook of it is
             // expected.
             followed = x;
         },
         {"C.OnDisable", "C.OnDestroy"}},
        {"object created under a destroyed parent",
         [this](Recorder* d, Recorder*, GameObject*, Ref<Recorder>& followed) {
             Destroy(d->gameObject());
             followed = MakeRecorder("X", d->transform());
         },
         {"C.OnDisable", "C.OnDestroy"}},
        {"live object moved under a destroyed parent",
         [this](Recorder* d, Recorder*, GameObject*, Ref<Recorder>& followed) {
             // X is created while it is still alive and awake, so unlike the two cases before it
             // gets OnDisable and OnDestroy.
             Recorder* x = MakeRecorder("X");
             followed = x;
             g_calls.clear();
             Destroy(d->gameObject());
             x->transform()->SetParent(d->transform());
         },
         {"C.OnDisable", "C.OnDestroy", "X.OnDisable", "X.OnDestroy"}},
        {"child moved away in its parent's OnDestroy",
         [](Recorder* d, Recorder* c, GameObject* k, Ref<Recorder>& followed) {
             followed = c;
             // By the time D's hook runs, its child is already doomed. Moving it to the live
             // keeper must not save it.
             d->onDestroy = [c, k] { c->transform()->SetParent(k->transform()); };
             Destroy(d->gameObject());
         },
         {"C.OnDisable", "C.OnDestroy"}},
        {"object spawned under the dying one in its OnDestroy",
         [this](Recorder* d, Recorder*, GameObject*, Ref<Recorder>& followed) {
             d->onDestroy = [this, d, &followed] {
                 // X itself records nothing, so this entry proves that the hook ran. Its place in
                 // the list also shows that D's OnDestroy comes before the hooks of its child.
                 g_calls.push_back("X.spawned");
                 followed = MakeRecorder("X", d->transform());
             };
             Destroy(d->gameObject());
         },
         {"X.spawned", "C.OnDisable", "C.OnDestroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* keeper = GameObject::Create("K");
        Recorder* d = MakeRecorder("D");
        Recorder* child = MakeRecorder("C", d->transform());
        Step();
        g_calls.clear();
        Ref<Recorder> followed;
        c.act(d, child, keeper, followed);
        Step();
        Step();
        EXPECT_FALSE(followed);
        EXPECT_EQ(keeper->transform()->childCount(), 0);
        std::vector<std::string> calls;
        // Entries of D are dropped here, and so are hooks recorded before an id was set, which
        // begin with a dot.
        for (const auto& call : g_calls)
            if (call[0] == 'X' || call[0] == 'C') calls.push_back(call);
        EXPECT_EQ(calls, c.calls);
        Destroy(keeper);
        Step();
    }
}

// The first component to claim the instance keeps it and survives scene loads. A later one leaves
// Awake early, so it is never marked to survive, and the test expects its object to be gone after
// the next frame.
class Controller : public Singleton<Controller> {
public:
    void Awake() override {
        if (!ClaimInstance()) return;
        DontDestroyOnLoad(gameObject());
    }
};

TEST_F(LifecycleTest, FirstSingletonWinsAndSurvivesSceneLoads) {
    engine->scenes().Register(1, "One", [](Scene& s) { s.CreateGameObject("Local"); });
    engine->scenes().LoadScene(1);
    Controller* first = GameObject::Create("First")->AddComponent<Controller>();
    Controller* second = GameObject::Create("Second")->AddComponent<Controller>();
    EXPECT_EQ(Controller::Instance(), first);
    Step();
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
    // Loading the same scene again replaces everything but the surviving singleton; "Local" is
    // found because the builder created it anew.
    engine->scenes().LoadScene(1);
    EXPECT_EQ(Controller::Instance(), first);
    EXPECT_NE(GameObject::Find("First"), nullptr);
    EXPECT_NE(GameObject::Find("Local"), nullptr);
    (void)second;
}

}  // namespace
}  // namespace veka

namespace veka {
namespace {

class Throwing : public Component {
public:
    void Awake() override { throw std::runtime_error("bad authored value"); }
};

// The scope closes by waking both components in order. The exception must stay with the object
// that threw it, and the log names that object.
TEST_F(LifecycleTest, AnAwakeThatThrowsAtTheEndOfABuildIsLoggedAndTheOthersStillWake) {
    Recorder* after = nullptr;
    {
        Scene::BuildScope scope;
        GameObject::Create("Broken")->AddComponent<Throwing>();
        after = MakeRecorder("After");
    }
    EXPECT_TRUE(log->Contains("\"Broken\" failed to wake: bad authored value"));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"After.Awake", "After.OnEnable"}));
    Step();
    // Two wake calls plus Start, Update and LateUpdate from one frame make 5, with nothing from
    // the broken component.
    EXPECT_EQ(g_calls.size(), 5u) << "the game goes on";
    (void)after;
}

}  // namespace
}  // namespace veka
