#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "autoplay/Perception.h"
#include "autoplay/SkillModel.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace veka {

class GameRoute;
class InputSimulator;
class Scene;
class Strategy;

/// Plays like a person: it looks at the screen (`Perception`), waits a reaction time, and touches the
/// screen through the input simulator, nothing else. It clicks through the start tutorial, pauses and
/// announcements by their buttons, and plays each mission scene with its level's strategy.
class Autoplayer : public EngineSystem {
public:
    /// Before the input simulator, so that a touch it decides goes in the same frame.
    static constexpr int kOrder = -210;

    Autoplayer(Engine& engine, float skill, uint64_t seed);
    ~Autoplayer() override;
    /// Adds the autoplayer and the input simulator it plays through (`frameTime` per frame).
    static Autoplayer& Install(Engine& engine, float skill, uint64_t seed, float frameTime);

    /// The strategy for a scene by its name (the level table's by default); null leaves the scene alone.
    std::function<std::unique_ptr<Strategy>(const std::string& scene)> strategies;

    /// A whole game through the menus: the route acts wherever no mission is in play.
    void FollowRoute(std::unique_ptr<GameRoute> route);
    const GameRoute* route() const { return route_.get(); }

    const SkillModel& skill() const { return skill_; }
    /// The name of the strategy playing the current scene, or "" when none plays it.
    const char* strategyName() const;

    void BeginFrame() override;
    int Order() const override { return kOrder; }

private:
    void Choose();

    InputSimulator& hand_;
    SkillModel skill_;
    AutoplayRandom random_;
    Perception see_;
    std::unique_ptr<Strategy> strategy_;
    std::unique_ptr<GameRoute> route_;
    Ref<Scene> scene_;
    float wait_ = 0.f;
};

}  // namespace veka
