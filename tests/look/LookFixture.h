#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "levels/practice/PracticeScene.h"
#include "mission/GameplayManager.h"
#include "mission/Tutorial.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/services/Localization.h"
#include "platform/ui/Button.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"
#include "scenes/SceneTable.h"
#include "support/HeadlessFixture.h"
#include "tournament/TournamentContent.h"

namespace veka::test {

/// A window's drawable size.
struct Shape {
    int width, height;
};
/// The shapes every screen is laid out for: 16:9 small and large, 4:3, 21:9, 16:10.
inline const std::vector<Shape> kShapes = {{1280, 720}, {2560, 1440}, {1024, 768}, {2560, 1080}, {1920, 1200}};

/// Every scene the game registers, and the screens players meet in the practice room, each in the states
/// they see it in.
class LookFixture : public HeadlessFixture {
public:
    struct State {
        const char* name;
        std::function<void(LookFixture&)> enter;
    };

    /// The loading screen, the start tutorial's pages, the room in play with a remark, the pause panel, the end
    /// panel beside the result sheet (a replay offered, a good grade, the clock run out), the three
    /// lucky-card popups and the options screen's pages.
    static const std::vector<State>& States() {
        static const std::vector<State> states = {
            {"loading", [](LookFixture& f) { f.Load(f.Index(Level::LOADING)); }},
            {"tutorial, first page", [](LookFixture& f) { f.Practice(); }},
            {"tutorial, second page", [](LookFixture& f) { f.Practice(), f.Click("Next"); }},
            {"tutorial, last page", [](LookFixture& f) { f.Practice(), f.Click("Next"), f.Click("Next"); }},
            {"play, a remark and its bonus", [](LookFixture& f) { f.Play(), f.Click("Bonus"), f.Step(); }},
            {"pause", [](LookFixture& f) { f.Play(), f.Click("Pause"), f.RunFor(1.f); }},
            {"end, replay offered", [](LookFixture& f) { f.Play(), f.Click("Fatal"), f.RunFor(2.f), f.Ended(); }},
            {"end, well done", [](LookFixture& f) { f.Play(), f.Click("Hit"), f.Click("Win"), f.RunFor(2.f), f.Ended(); }},
            {"end, time out", [](LookFixture& f) { f.Play(), f.Click("Miss"), f.RunFor(62.f, 1.f / 20.f), f.Ended(); }},
            {"lucky card: replay?", [](LookFixture& f) { f.Play(), f.Popups()->AskUseLuckyCardDisplay(3, {}), f.RunFor(1.f); }},
            {"lucky card: none left", [](LookFixture& f) { f.Play(), f.Popups()->NoLuckyCardDisplay(), f.RunFor(1.f); }},
            {"lucky card: found", [](LookFixture& f) { f.Play(), f.Popups()->NewLuckyCardDisplay(2), f.RunFor(1.f); }},
            {"options, general page", [](LookFixture& f) { f.Load(f.Index(Level::OPTION)); }},
            {"options, accessibility page", [](LookFixture& f) { f.Load(f.Index(Level::OPTION)), f.Click("ShowAccessibility"); }},
            {"options, sound page", [](LookFixture& f) { f.Load(f.Index(Level::OPTION)), f.Click("ShowAccessibility"), f.Click("ShowSound"); }},
            {"options, keys page",
             [](LookFixture& f) { f.Load(f.Index(Level::OPTION)), f.Click("ShowAccessibility"), f.Click("ShowSound"), f.Click("ShowKeys"); }},
        };
        return states;
    }

    LookFixture() {
        Localization::LoadLanguages();
        Localization::SetCurrentLanguage("en");
        AnimationSystem::Install(*engine);
        Popup::RegisterAnimationEvents();
        static auto content = std::make_shared<const TournamentContent>(TournamentContent::Load());
        static auto table = std::make_shared<const SceneTable>(SceneTable::Load());
        SceneRegistry::Install(content, table);
        SceneRegistry::RegisterAll(engine->scenes());
    }

    static int Index(Level level) { return *SceneRegistry::Table().LevelMap.Find(level); }

    /// Loads a scene as the game's navigation does, with time running.
    void Load(int index) {
        Time::timeScale = 1.f;
        ASSERT_TRUE(engine->scenes().LoadScene(index)) << index;
        StepFrames(2);
    }
    /// The practice room at its start tutorial.
    void Practice() {
        PracticeControls::shown = true;  // the maintainers' scoring buttons are part of the room's look too
        Load(kPracticeSceneIndex);
        ASSERT_NE(GameplayManager::Current(), nullptr);
    }
    /// The room in play, its interface faded in.
    void Play() {
        Practice();
        Click("Start");  // offered on every page
        RunFor(1.f);
        ASSERT_TRUE(GameplayManager::Current()->gameStarted());
    }
    /// The mission is over, its result sheet shown.
    void Ended() {
        GameplayManager* mission = GameplayManager::Current();
        ASSERT_TRUE(mission && mission->isEnding);
        ASSERT_TRUE(GameObject::Find("ResultSheet"));
    }
    /// Presses the shown button named `name`.
    void Click(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        ASSERT_NE(go->GetComponent<Button>(), nullptr) << name;
        go->GetComponent<Button>()->Press();
        Step();
    }
    /// The lucky-card popups of the running room.
    PopupManager* Popups() {
        if (!popups_) popups_ = GameObject::Create("PopupManager")->AddComponent<PopupManager>();
        return popups_;
    }

private:
    PopupManager* popups_ = nullptr;
};

}  // namespace veka::test
