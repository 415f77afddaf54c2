/*
 * Plays the state machines of a shared controller on game objects. UpdateAll hands the frame's
 * time step to the enabled animators; Advance then takes transitions, moves each layer's time,
 * writes the sampled tracks and raises the key-frame events it crossed. Parameters sit in values_,
 * indexed like the controller's list, and steer transitions, speed and cycle offset. SetTrigger
 * also starts a wait that raises a clip's start and end events itself when they are not reached in
 * time. Listeners and object changes may disable, destroy or redirect the animator, hence the
 * repeated checks after such calls.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/animation/AnimationEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/services/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace veka {

namespace {
// Registered animators in the order they were enabled, which is also their update order. While
// UpdateAll runs, an entry may be null, so a reader of Enabled() has to expect that.
std::vector<Animator*> g_enabled;
// True while UpdateAll walks g_enabled. Erasing an entry then would shift the later ones and make
// the index loop pass over one of them.
bool g_iterating = false;
// Set when an entry was nulled during the walk, so that the list is compacted only when there is
// something to remove.
bool g_holes = false;

// Built on the first call, so a registration made from another file's static initialiser finds the
// list ready.
std::vector<Animator::ColorTarget>& ColorTargets() {
    static std::vector<Animator::ColorTarget> targets;
    return targets;
}

// These words also serve as `kind` in Warn, which compares against "trigger" to choose its text;
// change both together.
const char* TypeName(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float: return "float";
        case AnimatorControllerParameterType::Int: return "int";
        case AnimatorControllerParameterType::Bool: return "bool";
        case AnimatorControllerParameterType::Trigger: return "trigger";
    }
    return "?";
}
}  // namespace

Animator::Animator() = default;

// Covers an animator destroyed while still registered. Its pointer left in g_enabled would be
// followed by the next UpdateAll.
Animator::~Animator() {
    if (registered_) {
        auto it = std::find(g_enabled.begin(), g_enabled.end(), this);
        if (it != g_enabled.end()) {
            if (g_iterating) {
                *it = nullptr;
                g_holes = true;
            } else {
                g_enabled.erase(it);
            }
        }
    }
}

// Targets are asked in registration order and the first to return true ends the search, so a more
// specific one must be registered earlier.
void Animator::RegisterColorTarget(ColorTarget target) { ColorTargets().push_back(std::move(target)); }

const std::vector<Animator*>& Animator::Enabled() { return g_enabled; }

// Normal mode gets the scaled step, Manual gets none, and the remaining modes get the unscaled
// step.
void Animator::UpdateAll(float scaledDelta, float unscaledDelta) {
    g_iterating = true;
    const size_t count = g_enabled.size();  // animators enabled meanwhile start next frame
    // Goes by index because an animator enabled from a listener is appended, which may reallocate
    // the vector.
    for (size_t i = 0; i < count; ++i)
        if (Animator* a = g_enabled[i]; a && a->updateMode != AnimatorUpdateMode::Manual)
            a->Advance(a->updateMode == AnimatorUpdateMode::Normal ? scaledDelta : unscaledDelta);
    g_iterating = false;
    if (g_holes) {
        std::erase(g_enabled, nullptr);
        g_holes = false;
    }
}

void Animator::Awake() {
    if (layers_.empty() && controller_) ResetLayers();
}

// An animator disabled and enabled again during one UpdateAll leaves a null in its old slot and
// joins at the end, so it moves on the following frame.
void Animator::OnEnable() {
    if (!registered_) {
        g_enabled.push_back(this);
        registered_ = true;
    }
    // Parameters and states survive a disable only if asked for and if there are layers to keep;
    // otherwise everything starts from the controller's defaults.
    if (!keepAnimatorStateOnDisable || layers_.empty()) {
        ResetParameters();
        ResetLayers();
    }
    // Needed even when the state is kept: children and components may have changed while the
    // animator was off, and the bindings hold what was found last time.
    BindTracks();
}

void Animator::OnDisable() {
    if (!registered_) return;
    // Cleared before the search, so the destructor will not look for this animator again.
    registered_ = false;
    auto it = std::find(g_enabled.begin(), g_enabled.end(), this);
    if (it == g_enabled.end()) return;
    if (g_iterating) {
        *it = nullptr;
        g_holes = true;
    } else {
        g_enabled.erase(it);
    }
}

// The new controller is stored first because the steps of Rebind read it. Parameter values,
// current states and running waits are lost; a null controller leaves values, layers and bindings
// empty.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Rebind();
}

void Animator::SetController(const std::string& name) { SetController(AnimatorController::Load(name)); }

void Animator::Rebind() {
    ResetParameters();
    ResetLayers();
    BindTracks();
}

// Fills one slot per parameter in the controller's order, so an index from FindParameter is also
// the slot in values_. Bools and triggers are held as 0 or 1, and a trigger starts unset.
void Animator::ResetParameters() {
    values_.clear();
    // Waits hold a parameter index and a pointer to a clip of the controller they began with, so
    // they must not outlive a change of controller.
    awaitedCount_ = 0;
    if (!controller_) return;
    for (const auto& p : controller_->parameters()) {
        switch (p.type) {
            case AnimatorControllerParameterType::Float: values_.push_back(p.defaultFloat); break;
            case AnimatorControllerParameterType::Int: values_.push_back(p.defaultInt); break;
            case AnimatorControllerParameterType::Bool: values_.push_back(p.defaultBool ? 1.0 : 0.0); break;
            case AnimatorControllerParameterType::Trigger: values_.push_back(0.0); break;
        }
    }
}

// Puts each layer into its default state at time 0. No conditions are tested here; the first
// transition can happen in the next Advance.
void Animator::ResetLayers() {
    layers_.clear();
    if (!controller_) return;
    layers_.resize(controller_->layers().size());
    for (size_t i = 0; i < layers_.size(); ++i) {
        layers_[i].weight = controller_->layers()[i].defaultWeight;
        Enter(i, controller_->layers()[i].defaultState, 0.f);
    }
}

// Looks up the target of each track once, so that Apply needs no path search per frame. bindings_
// is indexed by clip, then by track. Objects or components added later are not picked up until the
// next enable or Rebind.
void Animator::BindTracks() {
    bindings_.clear();
    if (!controller_ || !gameObject()) return;
    bindings_.resize(controller_->clips().size());
    for (size_t c = 0; c < controller_->clips().size(); ++c) {
        const auto& tracks = controller_->clips()[c].tracks;
        bindings_[c].resize(tracks.size());
        for (size_t k = 0; k < tracks.size(); ++k) {
            Transform* t = tracks[k].path.empty() ? transform() : transform()->Find(tracks[k].path);
            if (!t) continue;  // an absent object leaves its track idle
            GameObject* go = t->gameObject();
            TrackBinding& b = bindings_[c][k];
            b.object = Ref<GameObject>(go);
            switch (tracks[k].property) {
                case AnimatedProperty::Position:
                    // On an object with a RectTransform the position drives its anchored position
                    // instead of the local position.
                    if (auto* rt = go->GetComponent<RectTransform>()) b = {b.object, Ref<Component>(rt), Sink::Rect};
                    else b = {b.object, Ref<Component>(t), Sink::Transform};
                    break;
                case AnimatedProperty::Scale:
                case AnimatedProperty::Rotation: b = {b.object, Ref<Component>(t), Sink::Transform}; break;
                case AnimatedProperty::Alpha:
                    // Alpha prefers a CanvasGroup, then falls through to the choice for Color: a
                    // Graphic, or failing that the registered colour targets.
                    if (auto* g = go->GetComponent<CanvasGroup>()) {
                        b = {b.object, Ref<Component>(g), Sink::Group};
                        break;
                    }
                    [[fallthrough]];
                case AnimatedProperty::Color:
                    if (auto* g = go->GetComponent<Graphic>()) b = {b.object, Ref<Component>(g), Sink::Graphic};
                    else b.sink = Sink::Object;
                    break;
                case AnimatedProperty::Active: b.sink = Sink::Object; break;
                case AnimatedProperty::FillAmount:
                    if (auto* img = go->GetComponent<Image>()) b = {b.object, Ref<Component>(img), Sink::Image};
                    break;
            }
        }
    }
}

// Always returns false. Without a controller the memory of past warnings is shared by all
// animators, so a kind and name are logged once and only the first object is named; with one, the
// controller keeps that memory.
bool Animator::Warn(const std::string& kind, const std::string& name) const {
    static std::unordered_set<std::string> noController;
    const std::string where = gameObject() ? gameObject()->name() : std::string("?");
    if (!controller_) {
        if (noController.insert(kind + ":" + name).second)
            Log::Warning("Animator on \"" + where + "\" has no controller: " + kind + " \"" + name + "\"" +
                         (kind == "trigger" ? " plays nothing (its start and end events are raised at once)" : " ignored"));
        return false;
    }
    controller_->WarnOnce(kind + ":" + name, "Animator on \"" + where + "\": controller \"" + controller_->name() +
                                                 "\" has no " + kind + " \"" + name + "\"");
    return false;
}

// Returns the slot in values_, or -1 after a warning. The accessors below rely on this for their
// range check.
int Animator::Parameter(const std::string& name, AnimatorControllerParameterType type) const {
    const int index = controller_ ? controller_->FindParameter(name) : -1;
    if (index < 0 || size_t(index) >= values_.size()) {
        Warn(TypeName(type), name);
        return -1;
    }
    // A parameter of another type is reported like an absent one: asking for a float "Open" that
    // is a bool says there is no float "Open".
    if (controller_->parameters()[size_t(index)].type != type) {
        Warn(TypeName(type), name);
        return -1;
    }
    return index;
}

// Sets the flag and starts the wait for the clip it should lead to. The flag stays set until a
// transition uses it or ResetTrigger clears it.
void Animator::SetTrigger(const std::string& name) {
    if (int i = Parameter(name, AnimatorControllerParameterType::Trigger); i >= 0) {
        values_[size_t(i)] = 1.0;
        Await(i);
    }
    // Whoever waits for the end of what the trigger plays is not kept waiting by a missing or damaged file.
    else if (!controller_ && unplayed_.size() < kMaxUnplayed) unplayed_.push_back(name);
}
// Also ends the wait, even if a transition has already used the trigger, so its missing events
// will not be raised later.
void Animator::ResetTrigger(const std::string& name) {
    if (int i = Parameter(name, AnimatorControllerParameterType::Trigger); i >= 0) {
        values_[size_t(i)] = 0.0;
        for (size_t k = awaitedCount_; k-- > 0;)
            if (awaited_[k].trigger == i) DropAwaited(k);
    }
}
bool Animator::GetTrigger(const std::string& name) const {
    const int i = Parameter(name, AnimatorControllerParameterType::Trigger);
    return i >= 0 && values_[size_t(i)] != 0.0;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (int i = Parameter(name, AnimatorControllerParameterType::Bool); i >= 0) values_[size_t(i)] = value ? 1.0 : 0.0;
}
bool Animator::GetBool(const std::string& name) const {
    const int i = Parameter(name, AnimatorControllerParameterType::Bool);
    return i >= 0 && values_[size_t(i)] != 0.0;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (int i = Parameter(name, AnimatorControllerParameterType::Int); i >= 0) values_[size_t(i)] = value;
}
// A missing or differently typed parameter reads as 0, after a warning.
int Animator::GetInteger(const std::string& name) const {
    const int i = Parameter(name, AnimatorControllerParameterType::Int);
    return i >= 0 ? int(values_[size_t(i)]) : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (int i = Parameter(name, AnimatorControllerParameterType::Float); i >= 0) values_[size_t(i)] = value;
}
float Animator::GetFloat(const std::string& name) const {
    const int i = Parameter(name, AnimatorControllerParameterType::Float);
    return i >= 0 ? float(values_[size_t(i)]) : 0.f;
}
bool Animator::HasParameter(const std::string& name) const { return controller_ && controller_->FindParameter(name) >= 0; }

int Animator::layerCount() const { return int(layers_.size()); }
int Animator::GetLayerIndex(const std::string& layer) const { return controller_ ? controller_->FindLayer(layer) : -1; }
float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && size_t(layer) < layers_.size() ? layers_[size_t(layer)].weight : 0.f;
}
void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && size_t(layer) < layers_.size()) layers_[size_t(layer)].weight = math::Clamp01(weight);
}

bool Animator::HasState(int layer, const std::string& state) const {
    return controller_ && layer >= 0 && size_t(layer) < controller_->layers().size() &&
           controller_->layers()[size_t(layer)].FindState(state) >= 0;
}

// A negative layer means the first layer that has the state. The change is immediate, without
// conditions, and leaves parameters untouched.
void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (!controller_ || layers_.empty()) {
        Warn("state", state);
        return;
    }
    int found = -1;
    if (layer < 0) {
        for (size_t i = 0; i < controller_->layers().size() && found < 0; ++i)
            if (controller_->layers()[i].FindState(state) >= 0) {
                layer = int(i);
                found = controller_->layers()[i].FindState(state);
            }
    } else if (size_t(layer) < controller_->layers().size()) {
        found = controller_->layers()[size_t(layer)].FindState(state);
    }
    if (found < 0) {
        Warn("state", state);
        return;
    }
    LayerState& l = layers_[size_t(layer)];
    // kKeepTime leaves a state that is already playing alone and starts another one at 0. With any
    // other value the current state is entered again, which restarts it.
    if (normalizedTime == kKeepTime) {
        if (l.state == found) return;
        normalizedTime = 0.f;
    }
    Enter(size_t(layer), found, normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || size_t(layer) >= layers_.size()) return info;
    const auto& cl = controller_->layers()[size_t(layer)];
    const LayerState& l = layers_[size_t(layer)];
    if (l.state < 0) return info;
    const AnimatorState& s = cl.states[size_t(l.state)];
    // Points into the controller, so the info must not be used after that controller is released.
    info.stateName = &s.name;
    info.layerName = &cl.name;
    info.length = StateLength(s);
    // Not wrapped for loops: 5 seconds into a clip of length 2 gives 2.5, that is two full laps
    // and a half.
    info.normalizedTime = l.time / info.length;
    info.speed = s.speed;
    info.loop = s.clip >= 0 && controller_->clips()[size_t(s.clip)].loop;
    return info;
}

// A state without a clip counts as one second long, so its normalised time equals its time in
// seconds.
float Animator::StateLength(const AnimatorState& s) const {
    return s.clip >= 0 ? controller_->clips()[size_t(s.clip)].length : 1.f;
}

// The state's speed, the animator's speed and the optional parameter multiply: 2 * 0.5 * 3 gives
// 3. A zero holds the time still and a negative product runs it backwards.
float Animator::StateSpeed(const AnimatorState& s) const {
    float v = s.speed * speed;
    if (s.speedParameter >= 0) v *= float(values_[size_t(s.speedParameter)]);
    return v;
}

// Expects a valid state index. The start is a fraction of the state's length: 0.25 of a clip of
// length 2 starts at 0.5.
void Animator::Enter(size_t layer, int state, float normalizedTime) {
    LayerState& l = layers_[layer];
    l.state = state;
    l.time = normalizedTime * StateLength(controller_->layers()[layer].states[size_t(state)]);
    l.previousTime = l.time;
    // Lets the first step include events lying exactly on the start time, such as one at 0.
    l.fresh = true;
    // Raised even when the same state is entered again, so code that called a listener can tell
    // that the layer was restarted.
    ++l.serial;
}

// All conditions must hold; an empty list passes, which suits a transition governed by exit time
// alone.
bool Animator::Conditions(const AnimatorStateTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const double v = values_[size_t(c.parameter)];
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v != 0.0; break;
            case AnimatorConditionMode::IfNot: ok = v == 0.0; break;
            case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
            case AnimatorConditionMode::Less: ok = v < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = v == double(c.threshold); break;
            case AnimatorConditionMode::NotEqual: ok = v != double(c.threshold); break;
        }
        if (!ok) return false;
    }
    return true;
}

// Takes at most one transition per call, judged on the time reached by the previous step. Triggers
// are shared between layers, so one used up by a lower layer is no longer set for a higher one in
// the same frame.
bool Animator::TryTransitions(size_t layer) {
    const AnimatorControllerLayer& cl = controller_->layers()[layer];
    LayerState& l = layers_[layer];
    const AnimatorState& current = cl.states[size_t(l.state)];
    const float length = StateLength(current);
    const bool loop = current.clip >= 0 && controller_->clips()[size_t(current.clip)].loop;
    const float nt = l.time / length;
    auto fire = [&](const AnimatorStateTransition& t, bool fromAny) {
        if (fromAny && t.destination == l.state && !t.canTransitionToSelf) return false;
        if (t.hasExitTime) {
            // In a loop, a frame that steps over the exit point (the fraction wrapping past it) reaches it too.
            const float before = l.previousTime / length;
            // Example with exit time 0.9 and a step from 0.85 to 1.05: the fraction 0.05 is below
            // 0.9, but floor(0.15) = 0 exceeds floor(-0.05) = -1, so the exit point counts as
            // reached. An exit time of 1 or more is compared with the unwrapped time, so 2.5 means
            // after two and a half laps.
            const bool reached = loop && t.exitTime < 1.f ? nt - std::floor(nt) >= t.exitTime ||
                                                                std::floor(nt - t.exitTime) > std::floor(before - t.exitTime)
                                                          : nt >= t.exitTime;
            if (!reached) return false;
        }
        if (!Conditions(t)) return false;
        for (const AnimatorCondition& c : t.conditions)
            if (controller_->parameters()[size_t(c.parameter)].type == AnimatorControllerParameterType::Trigger)
                values_[size_t(c.parameter)] = 0.0;  // a trigger is used up by the transition it fires
        Enter(layer, t.destination, t.offset);
        return true;
    };
    // Transitions from any state come before those of the current one; within a list the first
    // that passes wins.
    for (const auto& t : cl.anyStateTransitions)
        if (fire(t, true)) return true;
    for (const auto& t : current.transitions)
        if (fire(t, false)) return true;
    return false;
}

// Stands in for playback when there is no controller: a kept trigger "Open" raises "OnOpen" and
// then "EndOpen".
void Animator::RaiseUnplayed() {
    if (unplayed_.empty() || !gameObject()) return;
    Ref<Animator> self(this);
    std::vector<std::string> triggers;
    // The list is emptied first, so a trigger set by a listener is kept for the next Advance
    // instead of changing the list being walked.
    triggers.swap(unplayed_);
    for (const std::string& trigger : triggers)
        for (const char* point : {"On", "End"}) {
            AnimationEventKey key;
            key.function = point + trigger;
            // Dispatch logs a name without a receiver; names nobody registered are skipped to
            // avoid that.
            if (!AnimationEvents::IsRegistered(key.function)) continue;
            AnimationEvents::Dispatch(*gameObject(), key);
            if (!self || !gameObject()) return;
        }
}

namespace {

bool IsEndPoint(const std::string& f) { return f.starts_with("End") || f.starts_with("Finish"); }
bool IsPoint(const std::string& f) { return f.starts_with("On") || IsEndPoint(f); }

}  // namespace

// Finds the clip the trigger should lead to and records which of its start and end events are
// still due. The trigger need not have fired a transition yet.
void Animator::Await(int trigger) {
    // Setting a trigger again replaces its earlier wait, so one trigger has one wait at most.
    for (size_t k = awaitedCount_; k-- > 0;)
        if (awaited_[k].trigger == trigger) DropAwaited(k);
    const AnimationClip* played = nullptr;
    // Returns true for a transition that tests the trigger, even if its destination has no clip.
    // That ends the search of this list only; the later lists are still tried because `played` is
    // null.
    auto leadsThere = [&](const AnimatorStateTransition& t, const AnimatorControllerLayer& layer) {
        for (const AnimatorCondition& c : t.conditions)
            if (c.parameter == trigger && t.destination >= 0) {
                const int clip = layer.states[size_t(t.destination)].clip;
                if (clip >= 0) played = &controller_->clips()[size_t(clip)];
                return true;
            }
        return false;
    };
    for (const AnimatorControllerLayer& layer : controller_->layers()) {
        for (const auto& t : layer.anyStateTransitions)
            if (!played && leadsThere(t, layer)) break;
        for (const AnimatorState& state : layer.states)
            for (const auto& t : state.transitions)
                if (!played && leadsThere(t, layer)) break;
    }
    if (!played) return;
    AwaitedEnd wait{trigger, played, 0, 0.f};
    bool ends = false;
    // One bit of `pending` stands for one event, hence the limit of 64. With registered "OnOpen",
    // "Blink" and "EndOpen" in that order, bits 0 and 2 are set, giving 5.
    for (size_t i = 0; i < played->events.size() && i < 64; ++i) {
        const std::string& f = played->events[i].function;
        if (!IsPoint(f) || !AnimationEvents::IsRegistered(f)) continue;
        wait.pending |= uint64_t(1) << i;
        ends = ends || IsEndPoint(f);
    }
    if (!ends) return;  // nobody waits on a clip without an end point
    float longest = 0.f;
    for (const AnimationClip& clip : controller_->clips()) longest = std::max(longest, clip.length);
    // With a longest clip of 1.5 the wait is 3 plus the margin, counted in time during which the
    // clip plays.
    wait.left = 2.f * longest + kEndWaitMargin;
    // With all slots taken the trigger still works, but its events are not watched.
    if (awaitedCount_ < kMostAwaited) awaited_[awaitedCount_++] = wait;
}

// Called just before an event is dispatched, so a wait that the listener starts is not credited
// with the event that started it. One call clears one bit in one wait; a name occurring twice in a
// clip has to be raised twice.
void Animator::NoteEvent(const std::string& function) {
    if (awaitedCount_ == 0 || !IsPoint(function)) return;
    for (size_t k = 0; k < awaitedCount_; ++k) {
        AwaitedEnd& a = awaited_[k];
        for (size_t i = 0; i < a.clip->events.size() && i < 64; ++i) {
            const uint64_t bit = uint64_t(1) << i;
            if (!(a.pending & bit) || a.clip->events[i].function != function) continue;
            a.pending &= ~bit;
            bool ends = false;
            for (size_t j = 0; j < a.clip->events.size() && j < 64; ++j)
                ends = ends || ((a.pending >> j & 1) && IsEndPoint(a.clip->events[j].function));
            // Once no end event is due the wait is over, even if a start event was never seen.
            if (!ends) DropAwaited(k);
            return;
        }
    }
}

void Animator::RaiseOverdue(float deltaTime) {
    if (awaitedCount_ == 0 || !gameObject()) return;
    // The wait runs while the clip plays: a trigger no transition has taken yet awaits nothing.
    for (size_t k = 0; k < awaitedCount_; ++k)
        for (size_t i = 0; i < layers_.size(); ++i) {
            const int clip = controller_->layers()[i].states[size_t(layers_[i].state)].clip;
            if (clip >= 0 && &controller_->clips()[size_t(clip)] == awaited_[k].clip) {
                // The absolute value makes reversed time count down too, and the break below
                // charges a frame once even if two layers play the clip.
                awaited_[k].left -= std::abs(deltaTime);
                break;
            }
        }
    Ref<Animator> self(this);
    for (size_t k = 0; k < awaitedCount_;) {
        if (awaited_[k].left > 0.f) {
            ++k;
            continue;
        }
        // Copied because the entry is dropped before its listeners run; they may set the same
        // trigger and begin a new wait.
        const AwaitedEnd late = awaited_[k];
        DropAwaited(k);
        const std::string& trigger = controller_->parameters()[size_t(late.trigger)].name;
        std::string points;
        for (size_t i = 0; i < late.clip->events.size() && i < 64; ++i)
            if (late.pending >> i & 1) points += (points.empty() ? "\"" : ", \"") + late.clip->events[i].function + "\"";
        controller_->WarnOnce("late:" + trigger, "Animator on \"" + gameObject()->name() + "\": controller \"" +
                                                     controller_->name() + "\" did not reach " + points +
                                                     " after trigger \"" + trigger + "\"; raised");
        const std::shared_ptr<const AnimatorController> keep = controller_;  // the clip outlives a listener's changes
        for (size_t i = 0; i < late.clip->events.size() && i < 64; ++i) {
            if (!(late.pending >> i & 1)) continue;
            // Just the name is filled in, so listeners get default parameters here and not those
            // of the clip's event.
            AnimationEventKey key;
            key.function = late.clip->events[i].function;
            AnimationEvents::Dispatch(*gameObject(), key);
            // A listener may have destroyed the animator or replaced its controller, and the
            // remaining waits would then belong to something else.
            if (!self || !gameObject() || controller_ != keep) return;
        }
    }
}

// Per layer the order is transition, time, tracks, events, so listeners find the objects already
// in the pose of this step. A state entered in this step also receives the whole delta.
void Animator::Advance(float deltaTime) {
    if (!controller_) RaiseUnplayed();
    if (!controller_ || layers_.empty()) return;
    Ref<Animator> self(this);
    RaiseOverdue(deltaTime);
    if (!self || !isActiveAndEnabled() || !controller_) return;
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (!self || !isActiveAndEnabled()) return;
        TryTransitions(i);
        LayerState& l = layers_[i];
        const AnimatorState& s = controller_->layers()[i].states[size_t(l.state)];
        const float from = l.time;
        const float to = from + deltaTime * StateSpeed(s);
        l.previousTime = from;
        l.time = to;
        // Read and cleared before Apply, because a state entered by code that Apply calls sets the
        // flag anew.
        const bool inclusive = l.fresh;
        l.fresh = false;
        const uint32_t serial = l.serial;
        Apply(i);
        // If Apply led to another state, the interval from `from` to `to` belongs to the one that
        // was left, so its events are not raised.
        if (!self || !isActiveAndEnabled() || layers_[i].serial != serial) continue;
        FireEvents(i, from, to, inclusive);
    }
}

// Writes the layer's sampled pose. Layers are applied in index order, so where two drive the same
// property the later one has the last word.
void Animator::Apply(size_t layer) {
    const AnimatorState& s = controller_->layers()[layer].states[size_t(layers_[layer].state)];
    if (s.clip < 0 || size_t(s.clip) >= bindings_.size()) return;
    const AnimationClip& clip = controller_->clips()[size_t(s.clip)];
    float t = layers_[layer].time;
    // The offset is a fraction of the clip and shifts the pose alone; FireEvents works with the
    // unshifted time.
    if (s.cycleOffsetParameter >= 0) t += float(values_[size_t(s.cycleOffsetParameter)]) * clip.length;
    if (clip.loop) {
        t = std::fmod(t, clip.length);
        // fmod keeps the sign of its first operand: at -0.5 in a clip of length 2 it gives -0.5,
        // which becomes 1.5.
        if (t < 0.f) t += clip.length;
    } else {
        // Layer time runs on past the end of a clip that does not loop; the clamp holds the last
        // pose.
        t = std::clamp(t, 0.f, clip.length);
    }
    const auto& binds = bindings_[size_t(s.clip)];
    for (size_t k = 0; k < clip.tracks.size() && k < binds.size(); ++k) {
        const TrackBinding& b = binds[k];
        if (b.sink == Sink::None || !b.object) continue;
        const AnimationTrack& track = clip.tracks[k];
        const Vector4 v = track.Sample(t);
        // The casts below rely on the sink chosen in BindTracks for the same property; a new sink
        // has to be added in both places.
        Component* c = b.component.Get();
        switch (track.property) {
            case AnimatedProperty::Position:
                if (b.sink == Sink::Rect && c) static_cast<RectTransform*>(c)->anchoredPosition = Vector2(v.x, v.y);
                else if (c) static_cast<Transform*>(c)->SetLocalPosition(Vector3(v));
                break;
            case AnimatedProperty::Scale:
                if (c) static_cast<Transform*>(c)->SetLocalScale(Vector3(v));
                break;
            case AnimatedProperty::Rotation:
                if (c) static_cast<Transform*>(c)->SetLocalEulerAngles(Vector3(v));
                break;
            case AnimatedProperty::Color:
            case AnimatedProperty::Alpha: {
                const bool alphaOnly = track.property == AnimatedProperty::Alpha;
                if (b.sink == Sink::Group && c) {
                    static_cast<CanvasGroup*>(c)->SetAlpha(v.x);
                } else if (b.sink == Sink::Graphic && c) {
                    auto* g = static_cast<Graphic*>(c);
                    if (alphaOnly) g->color.a = v.x;
                    else g->color = Color{v.x, v.y, v.z, v.w};
                } else if (b.sink == Sink::Object) {
                    // For an alpha track the white is a filler; the flag passed along tells the
                    // target that only the alpha was animated.
                    const Color col = alphaOnly ? Color{1, 1, 1, v.x} : Color{v.x, v.y, v.z, v.w};
                    for (const auto& target : ColorTargets())
                        if (target(*b.object, col, alphaOnly)) break;
                }
                break;
            }
            case AnimatedProperty::Active: b.object->SetActive(v.x > 0.5f); break;
            case AnimatedProperty::FillAmount:
                if (c) static_cast<Image*>(c)->SetFillAmount(v.x);
                break;
        }
    }
}

// Raises the events in the interval after `from` up to and including `to`. Leaving out `from`
// keeps an event on a frame boundary from firing twice; `inclusive` admits it for the first step
// of a state.
void Animator::FireEvents(size_t layer, float from, float to, bool inclusive) {
    const AnimatorState& s = controller_->layers()[layer].states[size_t(layers_[layer].state)];
    // Time running backwards raises nothing.
    if (s.clip < 0 || to < from) return;
    const AnimationClip& clip = controller_->clips()[size_t(s.clip)];
    if (clip.events.empty()) return;
    Ref<Animator> self(this);
    const uint32_t serial = layers_[layer].serial;
    // Tested after each listener, since it may have disabled the animator or entered another
    // state, which ends this clip's events.
    auto stillHere = [&] { return self && isActiveAndEnabled() && layers_[layer].serial == serial; };
    auto passes = [&](float at) { return (inclusive ? at >= from : at > from) && at <= to; };
    if (!clip.loop) {
        for (const auto& e : clip.events) {
            if (!passes(e.time)) continue;
            NoteEvent(e.function);
            AnimationEvents::Dispatch(*gameObject(), e);
            if (!stillHere()) return;
        }
        return;
    }
    const float len = clip.length;
    // Event times are moved into each lap touched by the step. With length 1, a step from 0.9 to
    // 3.1 and an event at 0.5, laps 0 to 3 give 0.5, 1.5, 2.5 and 3.5, of which 1.5 and 2.5 fire.
    int64_t first = int64_t(std::floor(from / len));
    const int64_t last = int64_t(std::floor(to / len));
    first = std::max(first, last - 64);  // a huge step does not replay every lap
    for (int64_t lap = first; lap <= last; ++lap) {
        const float base = float(lap) * len;
        for (const auto& e : clip.events) {
            if (!passes(base + e.time)) continue;
            NoteEvent(e.function);
            AnimationEvents::Dispatch(*gameObject(), e);
            if (!stillHere()) return;
        }
    }
}

}  // namespace veka
