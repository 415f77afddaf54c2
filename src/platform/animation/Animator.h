#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/core/Component.h"

namespace veka {

/// `Manual`: left to its owner, which calls `Advance` when it wants the animation to move on.
enum class AnimatorUpdateMode { Normal, UnscaledTime, Manual };

/// Plays an `AnimatorController` on its object: parameters, one state machine per layer, property tracks
/// and key-frame events. Updated by the `AnimationSystem` after `LateUpdate`. A trigger, parameter or state
/// the controller lacks is ignored and logged once per name.
class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    /// Sets the controller and restarts every layer in its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    /// Loads `data/animators/<name>.json` (cached) and sets it.
    void SetController(const std::string& name);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    bool hasController() const { return controller_ != nullptr; }

    /// Playback speed multiplier of every layer.
    float speed = 1.f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    /// Keeps states and parameters when the object is deactivated; otherwise they restart on activation.
    bool keepAnimatorStateOnDisable = false;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    /// Switches `layer` (-1: the first layer that has the state) to `state` at `normalizedTime`; with the
    /// default time a state already playing keeps its time and another one starts from 0.
    void Play(const std::string& state, int layer = -1, float normalizedTime = kKeepTime);
    bool HasState(int layer, const std::string& state) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int /*layer*/) const { return false; }
    int layerCount() const;
    int GetLayerIndex(const std::string& layer) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    /// Restores default parameters and states and re-resolves the animated objects.
    void Rebind();
    /// Advances by `deltaTime` seconds (before `speed`): transitions, clip time, tracks, events.
    void Advance(float deltaTime);

    /// Lets a renderer's component take colour tracks (the interface's `Graphic` is built in).
    using ColorTarget = std::function<bool(GameObject& target, const Color& color, bool alphaOnly)>;
    static void RegisterColorTarget(ColorTarget target);

    /// Every enabled animator, for the animation system.
    static const std::vector<Animator*>& Enabled();
    static void UpdateAll(float scaledDelta, float unscaledDelta);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerState {
        int state = -1;
        float time = 0.f;  // seconds of clip time in the state
        float previousTime = 0.f;  // before the last advance
        bool fresh = true;  // events at the entry time fire on the next advance
        float weight = 1.f;
        uint32_t serial = 0;  // bumps on each state change
    };
    enum class Sink : uint8_t { None, Transform, Rect, Graphic, Group, Image, Object };
    struct TrackBinding {
        Ref<GameObject> object;
        Ref<Component> component;
        Sink sink = Sink::None;
    };
    void BindTracks();

    bool Warn(const std::string& kind, const std::string& name) const;
    void RaiseUnplayed();
    static constexpr size_t kMaxUnplayed = 16;
    /// The start and end points ("On…", "End…", "Finish…") of the clip a trigger leads to, awaited for a
    /// bounded time: a controller whose clip never reaches them does not keep a waiting flow waiting.
    struct AwaitedEnd {
        int trigger = -1;  // the parameter
        const AnimationClip* clip = nullptr;
        uint64_t pending = 0;  // the clip's points (by event index) not raised yet
        float left = 0.f;  // seconds of the clip playing before they are raised anyway
    };
    void Await(int trigger);
    void NoteEvent(const std::string& function);
    void RaiseOverdue(float deltaTime);
    /// The longest clip of the controller twice over, plus this margin, bounds a wait for an end point.
    static constexpr float kEndWaitMargin = 1.f;
    int Parameter(const std::string& name, AnimatorControllerParameterType type) const;
    void ResetParameters();
    void ResetLayers();
    void Enter(size_t layer, int state, float normalizedTime);
    bool Conditions(const AnimatorStateTransition& t) const;
    bool TryTransitions(size_t layer);
    float StateLength(const AnimatorState& s) const;
    float StateSpeed(const AnimatorState& s) const;
    void Apply(size_t layer);
    void FireEvents(size_t layer, float from, float to, bool inclusive);

    std::shared_ptr<const AnimatorController> controller_;
    /// Triggers set while no controller plays: their start and end events are raised at the next advance.
    std::vector<std::string> unplayed_;
    static constexpr size_t kMostAwaited = 4;
    std::array<AwaitedEnd, kMostAwaited> awaited_{};  // fixed room: awaiting allocates nothing
    size_t awaitedCount_ = 0;
    void DropAwaited(size_t k) { awaited_[k] = awaited_[--awaitedCount_]; }
    std::vector<double> values_;  // one per parameter: floats, ints, bools and triggers alike
    std::vector<LayerState> layers_;
    std::vector<std::vector<TrackBinding>> bindings_;  // [clip][track]
    bool registered_ = false;
};

}  // namespace veka
