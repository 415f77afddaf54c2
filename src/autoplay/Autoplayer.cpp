#include "autoplay/Autoplayer.h"

#include "autoplay/GameRoute.h"
#include "autoplay/PlayContext.h"
#include "autoplay/Strategy.h"
#include "autoplay/StrategyTable.h"
#include "mission/GameplayManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputSimulator.h"

namespace veka {

namespace {
// How often an idle player looks again, seconds.
constexpr float kIdleLook = 0.25f;
constexpr float kMenuLook = 0.1f;
// Menus are aimed at with care.
constexpr float kMenuAim = 0.25f;
}  // namespace

Autoplayer::Autoplayer(Engine& engine, float skill, uint64_t seed)
    : strategies(StrategyTable::ForScene), hand_(InputSimulator::Install(engine)), skill_(skill), random_(seed) {}

Autoplayer::~Autoplayer() = default;

Autoplayer& Autoplayer::Install(Engine& engine, float skill, uint64_t seed, float frameTime) {
    InputSimulator::Install(engine).frameDelta = frameTime;
    return *engine.AddSystem(std::make_unique<Autoplayer>(engine, skill, seed));
}

void Autoplayer::FollowRoute(std::unique_ptr<GameRoute> route) { route_ = std::move(route); }

const char* Autoplayer::strategyName() const { return strategy_ ? strategy_->name() : ""; }

void Autoplayer::Choose() {
    Scene* active = Engine::Current().scenes().GetActiveScene();
    if (scene_.Get() == active && scene_) return;
    scene_ = Ref<Scene>(active);
    strategy_ = active && strategies ? strategies(active->name()) : nullptr;
    wait_ = 0.f;
}

void Autoplayer::BeginFrame() {
    Choose();
    // A person's time runs on, paused game or not, gesture under way or not.
    wait_ -= Time::unscaledDeltaTime;
    if (hand_.busy() || wait_ > 0.f) return;

    PlayContext context(see_, skill_, random_, hand_);
    if (route_)
        if (const auto wait = route_->Act(context)) {
            wait_ = *wait;
            return;
        }
    GameplayManager* g = see_.gameplay();
    if (!g || !strategy_) {
        wait_ = kIdleLook;
        return;
    }
    if (g->isEnding) {
        wait_ = kIdleLook;
        return;
    }
    // The start tutorial, the pause panel and announcements stand between the player and the game; a
    // tutorial is read to its last page before its start.
    if (!g->gameStarted() || g->IsPaused()) {
        wait_ = context.ClickFirst({"Next", "Start", "Continue", "Close"}, kMenuAim) ? context.Reaction() : kMenuLook;
        return;
    }
    wait_ = strategy_->Play(context);
}

}  // namespace veka
