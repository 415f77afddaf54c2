#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace veka {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Trigger;
    float defaultFloat = 0.f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.f;
};

struct AnimatorStateTransition {
    int destination = -1;
    std::vector<AnimatorCondition> conditions;
    /// With an exit time the transition waits until the state's normalised time reaches `exitTime`
    /// (for a loop below 1: the fraction of the current cycle).
    bool hasExitTime = false;
    float exitTime = 1.f;
    /// Normalised time at which the destination starts.
    float offset = 0.f;
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // index in the controller's clips, -1 for an empty state
    float speed = 1.f;
    /// A float parameter that multiplies `speed`, or -1.
    int speedParameter = -1;
    /// A float parameter added to the normalised time at which the clip is sampled (a starting phase), or -1.
    int cycleOffsetParameter = -1;
    std::vector<AnimatorStateTransition> transitions;
};

struct AnimatorControllerLayer {
    std::string name;
    int defaultState = 0;
    float defaultWeight = 1.f;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;
    std::unordered_map<std::string, int> stateIndex;

    int FindState(const std::string& state) const {
        auto it = stateIndex.find(state);
        return it == stateIndex.end() ? -1 : it->second;
    }
};

/// An animator's state machines, parameters and clips, authored in `data/animators/<name>.json`.
class AnimatorController {
public:
    /// The controller `data/animators/<name>.json`, cached; null (and one error line) when the file is
    /// missing or damaged.
    static std::shared_ptr<const AnimatorController> Load(const std::string& name);
    /// Builds a controller from JSON text; throws `ContentError` naming `source` and the place inside it.
    static std::shared_ptr<AnimatorController> Parse(const std::string& jsonText, const std::string& source);
    static void ClearCache();

    const std::string& name() const { return name_; }
    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorControllerLayer>& layers() const { return layers_; }
    const std::vector<AnimationClip>& clips() const { return clips_; }

    int FindParameter(const std::string& parameter) const {
        auto it = parameterIndex_.find(parameter);
        return it == parameterIndex_.end() ? -1 : it->second;
    }
    int FindLayer(const std::string& layer) const;

    /// Logs `text` the first time `key` is seen for this controller (unknown triggers, states…).
    void WarnOnce(const std::string& key, const std::string& text) const;

private:
    std::string name_;
    std::vector<AnimatorControllerParameter> parameters_;
    std::unordered_map<std::string, int> parameterIndex_;
    std::vector<AnimatorControllerLayer> layers_;
    std::vector<AnimationClip> clips_;
    mutable std::unordered_set<std::string> warned_;
};

}  // namespace veka
