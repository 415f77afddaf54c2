/*
 * Drives the engine frame by frame to check the fixed step, the application hooks and the timing
 * of scene changes. A scene is registered with a build index, a name and a builder, and loading it
 * runs that builder. Between frames a plain load takes effect at once, while one asked for inside
 * a frame waits for that frame's end. The later tests ask for scene changes from builders,
 * listeners and component hooks, where the objects or the scene making the request may be going
 * away.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

class FixedCounter : public Component {
public:
    int fixed = 0;
    float lastFixedDelta = 0;
    void FixedUpdate() override {
        ++fixed;
        // During FixedUpdate the delta reads as the fixed step, not as the length of the frame.
        lastFixedDelta = Time::deltaTime;
    }
};

class FocusProbe : public Component {
public:
    std::vector<bool> focus;
    bool quit = false;
    void OnApplicationFocus(bool f) override { focus.push_back(f); }
    void OnApplicationQuit() override { quit = true; }
};

class FrameTest : public test::HeadlessFixture {};

TEST_F(FrameTest, FixedStepsFollowScaledTime) {
    struct Case {
        float dt;
        int frames;
        float timeScale;
        int expected;
    };
    // The fixed step is 0.02 s, so 60 frames of 1/60 s make 1 s and 1 / 0.02 = 50 steps. Half
    // scale gives 25 and zero scale none. The single 1 s frame counts as 1/3 s, and 0.333 / 0.02 =
    // 16.7 leaves 16 whole steps.
    const Case cases[] = {
        {1.f / 60, 60, 1.f, 50}, {1.f / 30, 30, 1.f, 50}, {0.02f, 10, 1.f, 10}, {1.f / 60, 60, 0.f, 0},
        {1.f / 60, 60, 0.5f, 25}, {1.f, 1, 1.f, 16},  // a long hitch is cut to the maximum frame time (1/3 s)
    };
    for (const Case& c : cases) {
        // The old engine goes before the next is constructed, so two never exist side by side.
        engine.reset();
        engine = std::make_unique<Engine>();
        auto* counter = GameObject::Create("C")->AddComponent<FixedCounter>();
        Time::timeScale = c.timeScale;
        engine->RunFrames(c.frames, c.dt);
        EXPECT_EQ(counter->fixed, c.expected) << "dt " << c.dt << " scale " << c.timeScale;
        // With no fixed step the recorded delta is still its initial 0, so there is nothing to
        // compare.
        if (c.expected) {
            EXPECT_FLOAT_EQ(counter->lastFixedDelta, 0.02f);
        }
    }
}

TEST_F(FrameTest, FocusAndQuitReachComponents) {
    auto* probe = GameObject::Create("P")->AddComponent<FocusProbe>();
    Step();
    engine->SetApplicationFocus(false);
    engine->SetApplicationFocus(true);
    engine->Quit();
    EXPECT_EQ(probe->focus, (std::vector<bool>{false, true}));
    EXPECT_TRUE(probe->quit);
    EXPECT_TRUE(engine->quitRequested());
}

class SceneTest : public test::HeadlessFixture {
protected:
    // Registers two scenes without loading either, and records each load, unload and preload in
    // order. The Menu builder creates through the scene it is given, the Mission builder through
    // the static GameObject::Create, so both ways of filling a scene are covered.
    void SetUp() override {
        auto& sm = engine->scenes();
        sm.Register(1, "Menu", [](Scene& s) { s.CreateGameObject("MenuRoot"); });
        sm.Register(2, "Mission", [](Scene&) { GameObject::Create("MissionRoot"); }, {"a", "b", "c"});
        engine->preloader = [this](const std::string& path) { preloaded.push_back(path); };
        sm.sceneLoaded.AddListener([this](SceneEvent e) { loaded.push_back(e.scene->name()); });
        sm.sceneUnloaded.AddListener([this](Scene* s) { unloaded.push_back(s->name()); });
    }
    std::vector<std::string> loaded, unloaded, preloaded;
};

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    auto& sm = engine->scenes();
    sm.LoadScene(1);
    auto op = sm.LoadSceneAsync(2);
    ASSERT_TRUE(op);
    // Holds the switch: the assets are preloaded, but the old scene stays until this is set back
    // to true.
    op->allowSceneActivation = false;
    StepFrames(10);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    // Ten frames pass while the load is held, yet each path is requested once, in the order
    // registered.
    EXPECT_EQ(preloaded, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);

    int completed = 0;
    op->completed.AddListener([&] { ++completed; });
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_NE(GameObject::Find("MissionRoot"), nullptr) << "the builder's objects go to the scene being built";
    EXPECT_EQ(sm.GetActiveScene()->buildIndex(), 2);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Menu", "Mission"}));
    // The first load replaced the "Untitled" scene that a fresh engine starts with.
    EXPECT_EQ(unloaded, (std::vector<std::string>{"Untitled", "Menu"}));
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveSceneAndUnloadRemovesOnlyItsObjects) {
    auto& sm = engine->scenes();
    sm.LoadScene(1);
    sm.LoadScene(2, LoadSceneMode::Additive);
    EXPECT_EQ(sm.sceneCount(), 2);
    EXPECT_EQ(sm.GetActiveScene()->name(), "Menu");
    EXPECT_NE(GameObject::Find("MissionRoot"), nullptr);
    // No frame is running, so the unload is complete when the next line looks for the object.
    sm.UnloadSceneAsync(2);
    EXPECT_EQ(GameObject::Find("MissionRoot"), nullptr);
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    // An unknown index gives an empty result and a log message, and the scenes stay as they are.
    EXPECT_FALSE(sm.LoadScene(99));
    EXPECT_TRUE(log->Contains("no scene with build index 99"));
}

TEST_F(SceneTest, AnUnloadAskedAfterALoadInTheSameFrameLeavesTheNewScene) {
    auto& sm = engine->scenes();
    sm.LoadScene(2);
    Scene* mission = sm.GetSceneByBuildIndex(2);
    class Leaver : public Component {
    public:
        Scene* from = nullptr;
        void Update() override {
            if (!from) return;
            Engine::Current().scenes().LoadScene(1);
            // The exchange clears the pointer, so the request is made once although the component
            // updates in both frames. By the time the unload is handled, the load before it has
            // already replaced the scene it names.
            Engine::Current().scenes().UnloadSceneAsync(std::exchange(from, nullptr));
        }
    };
    GameObject* leaver = GameObject::Create("Leaver");
    // The leaver must outlive the scene it replaces, because the test runs a second frame with it.
    DontDestroyOnLoad(leaver);
    leaver->AddComponent<Leaver>()->from = mission;
    StepFrames(2);
    ASSERT_NE(sm.GetSceneByBuildIndex(1), nullptr) << "the freed scene's unload does not take its successor";
    EXPECT_EQ(sm.GetActiveScene()->name(), "Menu");
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
}

TEST_F(SceneTest, ASceneAskingForItselfAgainInAFrameLoadsOncePerFrame) {
    auto& sm = engine->scenes();
    int builds = 0;
    sm.Register(3, "Again", [&](Scene&) {
        ++builds;
        // Each build asks for the same scene again. If such a request were served within the same
        // frame, the frame would never end.
        Engine::Current().scenes().LoadScene(3);
    });
    class Asker : public Component {
    public:
        void Start() override { Engine::Current().scenes().LoadScene(3); }
    };
    GameObject::Create("Asker")->AddComponent<Asker>();
    Step();
    EXPECT_EQ(builds, 1);
    Step();
    EXPECT_EQ(builds, 2) << "the frame ends; the next load waits for the next frame";
}

TEST_F(SceneTest, LoadRequestedDuringAFrameHappensAtItsEnd) {
    auto& sm = engine->scenes();
    sm.LoadScene(1);
    class Loader : public Component {
    public:
        // Points at a local of the test, because the component is destroyed with its scene before
        // the result is read.
        bool* sawMenuAfterRequest = nullptr;
        void Update() override {
            Engine::Current().scenes().LoadScene(2);
            *sawMenuAfterRequest = GameObject::Find("MenuRoot") != nullptr;
        }
    };
    bool sawMenu = false;
    GameObject::Create("L")->AddComponent<Loader>()->sawMenuAfterRequest = &sawMenu;
    Step();
    EXPECT_TRUE(sawMenu) << "the switch waits for the end of the frame";
    EXPECT_EQ(GameObject::Find("L"), nullptr) << "the loader went with its scene";
    EXPECT_NE(GameObject::Find("MissionRoot"), nullptr);
}

/// Runs what a test gives it from its hooks.
class Scripted : public Component {
public:
    std::function<void(Scripted&)> onDestroy, onFocus;
    void OnDestroy() override {
        if (onDestroy) onDestroy(*this);
    }
    void OnApplicationFocus(bool) override {
        if (onFocus) onFocus(*this);
    }
};

Scripted* Spawn(const char* name) { return GameObject::Create(name)->AddComponent<Scripted>(); }

// Each case starts on a fresh engine with "Level" loaded, acts between frames, runs two frames and
// then tears the engine down. Some cases do their work only in that teardown, so getting through
// it is part of the test.
TEST_F(FrameTest, SceneChangesAskedFromHooksHoldUpToTeardown) {
    struct Case {
        const char* what;
        std::function<void(SceneManager&)> act;  // between frames, after "Level" (1) is loaded
        std::vector<std::string> loaded;          // names seen by a second sceneLoaded listener
        const char* active;
    };
    auto spawnFx = [](Scripted&) { Spawn("Fx"); };
    const Case cases[] = {
        {"a builder loads another scene",
         [](SceneManager& sm) {
             // The inner load is asked for while "Boot" is still being built. The expected names
             // show that "Boot" is finished and announced before "Menu" follows.
             sm.Register(3, "Boot", [&sm](Scene&) { sm.LoadScene(2); });
             sm.LoadScene(3);
         },
         {"Level", "Boot", "Menu"}, "Menu"},
        {"a sceneLoaded listener loads another scene",
         [](SceneManager& sm) {
             sm.sceneLoaded.AddListener([&sm](SceneEvent e) {
                 // The index check stops the chain: without it, the announcement of "Menu" would
                 // ask for "Menu" again.
                 if (e.scene->buildIndex() == 1) sm.LoadScene(2);
             });
             sm.LoadScene(1);
         },
         {"Level", "Level", "Menu"}, "Menu"},
        {"an OnDestroy spawns while its scene is replaced",
         [spawnFx](SceneManager& sm) {
             // The replacement destroys this object, and its hook creates "Fx" at that very
             // moment. "Fx" must not turn up in the new scene.
             Spawn("Doomed")->onDestroy = spawnFx;
             sm.LoadScene(2);
         },
         {"Level", "Menu"}, "Menu"},
        {"an OnDestroy of a surviving object spawns at teardown",
         [spawnFx](SceneManager&) {
             Scripted* keeper = Spawn("Keeper");
             keeper->onDestroy = spawnFx;
             // The object survives scene loads, so its OnDestroy first runs when the engine is
             // reset.
             DontDestroyOnLoad(keeper->gameObject());
         },
         {"Level"}, "Level"},
        {"an OnDestroy loads a scene at teardown",
         [](SceneManager& sm) { Spawn("Reloader")->onDestroy = [&sm](Scripted&) { sm.LoadScene(1); }; },
         {"Level"}, "Level"},
        {"a focus handler replaces the scene under the others",
         [](SceneManager& sm) {
             // All three objects hold the handler, and the scene change it asks for takes them
             // away. "Menu" is nevertheless expected to load just once.
             for (const char* name : {"A", "B", "C"})
                 Spawn(name)->onFocus = [&sm](Scripted&) { sm.LoadScene(2); };
             Engine::Current().SetApplicationFocus(false);
         },
         {"Level", "Menu"}, "Menu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.reset();
        engine = std::make_unique<Engine>();
        auto& sm = engine->scenes();
        sm.Register(1, "Level", [](Scene&) {});
        sm.Register(2, "Menu", [](Scene&) { GameObject::Create("MenuRoot"); });
        std::vector<std::string> loaded;
        sm.LoadScene(1);
        sm.sceneLoaded.AddListener([&loaded](SceneEvent e) { loaded.push_back(e.scene->name()); });
        // The listener above was added after "Level" had loaded, so that first name is entered by
        // hand.
        loaded.push_back(sm.GetActiveScene()->name());
        c.act(sm);
        StepFrames(2);
        EXPECT_EQ(loaded, c.loaded);
        EXPECT_EQ(sm.GetActiveScene()->name(), c.active);
        EXPECT_EQ(GameObject::Find("Fx"), nullptr) << "what is spawned while its scene goes, goes with it";
        // Tears down inside the loop body, while `loaded` and the trace still exist: the listener
        // writes to `loaded`, and a failure in a teardown hook is reported under its case.
        engine.reset();
    }
}

}  // namespace
}  // namespace veka
