/*
 * Turns the JSON text of an animator controller into an object whose states, clips and parameters
 * refer to one another by index instead of by name. Loading looks in a per-engine cache first,
 * then reads and parses the file and stores the outcome, a null one included. Parsing takes
 * parameters, clips and layers in that order, because states and transitions are resolved against
 * the indices handed out before them. Bad content is reported through `Fail`, which must not
 * return: the lines after each check use the value as already valid. The loader catches the
 * resulting `ContentError`, logs it and returns null.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/core/PerEngine.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/ContentFile.h"
#include "platform/services/Log.h"
#include "platform/services/StoragePaths.h"

namespace veka {

namespace {

// Per engine: a content folder changed between engines (or files edited while watched) is read afresh.
PerEngine<std::map<std::string, std::shared_ptr<const AnimatorController>>> cache;

std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() { return cache.value(); }

AnimatedProperty ParseProperty(const ContentNode& n) {
    // The position in this list becomes the enumerator, so the names must stay in the order of
    // `AnimatedProperty`.
    return AnimatedProperty(n.Enum({"position", "scale", "rotation", "color", "alpha", "active", "fillAmount"}));
}

// How many numbers a key of the property holds; whatever is not listed is a single value kept in
// `x`.
int Dimension(AnimatedProperty p) {
    switch (p) {
        case AnimatedProperty::Position:
        case AnimatedProperty::Scale:
        case AnimatedProperty::Rotation: return 3;
        case AnimatedProperty::Color: return 4;
        default: return 1;
    }
}

// A key is [time, value]; the value is a number, a boolean (active) or an array of the property's size.
AnimationKey ParseKey(const ContentNode& n, AnimatedProperty property, float length) {
    if (!n.json().is_array() || n.json().size() != 2) n.Fail("a key [time, value]");
    AnimationKey key;
    key.time = n[0].Float();
    // The small tolerance accepts rounding in authored times: in a clip of length 1, a key at
    // 1.00005 passes and keeps that time, while 1.001 is refused.
    if (key.time < 0.f || key.time > length + 1e-4f) n[0].Fail("a time within the clip (0 to " + std::to_string(length) + ")");
    const ContentNode v = n[1];
    const int dim = Dimension(property);
    if (property == AnimatedProperty::Active) {
        // On and off are stored as 1 and 0, so an active track shares the key type of the numeric
        // ones.
        key.value.x = v.Bool() ? 1.f : 0.f;
    } else if (dim == 1) {
        key.value.x = v.Float();
    } else {
        // The size is checked before the loop, which indexes the array up to `dim`: a position
        // needs exactly three numbers, a colour four.
        if (!v.json().is_array() || int(v.json().size()) != dim) v.Fail("an array of " + std::to_string(dim) + " numbers");
        for (int i = 0; i < dim; ++i) key.value[i] = v[size_t(i)].Float();
    }
    return key;
}

AnimationClip ParseClip(const std::string& name, const ContentNode& n) {
    AnimationClip clip;
    clip.name = name;
    clip.length = n.Float("length", 1.f);
    // Written as a negated comparison so that a NaN is refused too. A length above zero also keeps
    // the division by it in `Parse` valid, and it has to be known before the key and event times
    // are checked against it.
    if (!(clip.length > 0.f) || clip.length > 3600.f) n["length"].Fail("a length from 0 (excluded) to 3600 seconds");
    clip.loop = n.Bool("loop", false);
    if (n.Has("tracks"))
        for (const ContentNode& t : n["tracks"].Items()) {
            AnimationTrack track;
            track.path = t.String("path", "");
            track.property = ParseProperty(t["property"]);
            track.constant = t.Bool("constant", false);
            for (const ContentNode& k : t["keys"].Items()) track.keys.push_back(ParseKey(k, track.property, clip.length));
            if (track.keys.empty()) t["keys"].Fail("at least one key");
            // Keys may be written in any order. The sort is stable, so two keys at the same time
            // keep their order in the file.
            std::stable_sort(track.keys.begin(), track.keys.end(),
                             [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
            clip.tracks.push_back(std::move(track));
        }
    if (n.Has("events"))
        for (const ContentNode& e : n["events"].Items()) {
            AnimationEventKey ev;
            ev.time = e["time"].Float();
            if (ev.time < 0.f || ev.time > clip.length + 1e-4f) e["time"].Fail("a time within the clip");
            ev.function = e["function"].String();
            if (ev.function.empty()) e["function"].Fail("an operation name");
            ev.floatParameter = e.Float("float", 0.f);
            ev.intParameter = e.Int("int", 0);
            ev.stringParameter = e.String("string", "");
            clip.events.push_back(std::move(ev));
        }
    // Sorting makes the last element the latest event, which `Parse` relies on when it checks exit
    // times. Events at the same time keep their order in the file.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEventKey& a, const AnimationEventKey& b) { return a.time < b.time; });
    return clip;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::Parse(const std::string& jsonText, const std::string& source) {
    const ContentFile file = ContentFile::Parse(jsonText, source);
    const ContentNode root = file.root();
    if (!root.json().is_object()) root.Fail("an object");
    auto c = std::make_shared<AnimatorController>();
    // Until `Load` replaces it with the short name, the controller is named after its source.
    c->name_ = source;

    if (root.Has("parameters"))
        for (const ContentNode& p : root["parameters"].Items()) {
            AnimatorControllerParameter param;
            param.name = p["name"].String();
            param.type = AnimatorControllerParameterType(p["type"].Enum({"float", "int", "bool", "trigger"}));
            if (p.Has("default")) {
                switch (param.type) {
                    case AnimatorControllerParameterType::Float: param.defaultFloat = p["default"].Float(); break;
                    case AnimatorControllerParameterType::Int: param.defaultInt = p["default"].Int(); break;
                    case AnimatorControllerParameterType::Bool: param.defaultBool = p["default"].Bool(); break;
                    // A default written for a trigger is accepted but has no effect.
                    case AnimatorControllerParameterType::Trigger: break;
                }
            }
            if (c->parameterIndex_.count(param.name)) p["name"].Fail("a parameter name not used before");
            // The index is taken before the push, so it is the position the parameter is about to
            // get: the third one gets 2.
            c->parameterIndex_[param.name] = int(c->parameters_.size());
            c->parameters_.push_back(std::move(param));
        }

    // Needed only while parsing: states name their clip, and this map turns the name into the
    // index they store.
    std::map<std::string, int> clipIndex;
    if (root.Has("clips")) {
        const ContentNode clips = root["clips"];
        if (!clips.json().is_object()) clips.Fail("an object of clips by name");
        for (const auto& [name, value] : clips.json().items()) {
            clipIndex[name] = int(c->clips_.size());
            c->clips_.push_back(ParseClip(name, clips[name]));
        }
    }

    // Resolves one transition against `layer`, whose states must all be registered by then.
    // Destinations are looked up in that layer alone, so a transition cannot lead into another
    // layer.
    auto parseTransition = [&](const ContentNode& t, const AnimatorControllerLayer& layer) {
        AnimatorStateTransition tr;
        const std::string to = t["to"].String();
        tr.destination = layer.FindState(to);
        if (tr.destination < 0) t["to"].Fail("a state of layer \"" + layer.name + "\" (found " + ContentNode::Quote(to) + ")");
        if (t.Has("exitTime")) {
            tr.hasExitTime = true;
            tr.exitTime = t["exitTime"].Float();
            // Far past its state's end, a wait would never be seen to end.
            if (tr.exitTime < 0.f || tr.exitTime > 100.f) t["exitTime"].Fail("an exit time from 0 to 100 (lengths of its state)");
        }
        // An offset out of range is clamped, not refused: 1.5 becomes 1.
        tr.offset = math::Clamp01(t.Float("offset", 0.f));
        tr.canTransitionToSelf = t.Bool("canTransitionToSelf", false);
        if (t.Has("conditions"))
            for (const ContentNode& cn : t["conditions"].Items()) {
                AnimatorCondition cond;
                const std::string param = cn["parameter"].String();
                cond.parameter = c->FindParameter(param);
                if (cond.parameter < 0) cn["parameter"].Fail("a declared parameter (found " + ContentNode::Quote(param) + ")");
                const auto type = c->parameters_[size_t(cond.parameter)].type;
                const bool flag = type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
                cond.mode = AnimatorConditionMode(
                    cn.Has("mode") ? cn["mode"].Enum({"if", "ifNot", "greater", "less", "equals", "notEqual"}) : 0);
                // The kind of parameter and the kind of mode must agree. A bool with "greater"
                // fails, and so does a float with no mode, since a missing mode counts as "if".
                if (flag != (cond.mode == AnimatorConditionMode::If || cond.mode == AnimatorConditionMode::IfNot))
                    cn.Fail(flag ? "mode \"if\" or \"ifNot\" for a bool or trigger" : "a comparison mode for a number");
                if (type == AnimatorControllerParameterType::Trigger && cond.mode == AnimatorConditionMode::IfNot)
                    cn["mode"].Fail("\"if\" for a trigger");
                cond.threshold = cn.Float("threshold", 0.f);
                tr.conditions.push_back(cond);
            }
        // A transition must have something to wait for, be it a condition or a point in time.
        if (!tr.hasExitTime && tr.conditions.empty()) t.Fail("conditions or an exit time");
        return tr;
    };

    for (const ContentNode& l : root["layers"].Items()) {
        AnimatorControllerLayer layer;
        // An unnamed layer is called after its index, so the first one becomes "Layer 0".
        layer.name = l.String("name", "Layer " + std::to_string(c->layers_.size()));
        layer.defaultWeight = l.Float("weight", 1.f);
        const auto states = l["states"].Items();
        // Guarantees that `states.front()` exists when the default state is chosen below.
        if (states.empty()) l["states"].Fail("at least one state");
        for (const ContentNode& s : states) {
            AnimatorState st;
            st.name = s["name"].String();
            if (layer.stateIndex.count(st.name)) s["name"].Fail("a state name not used before in this layer");
            if (s.Has("clip")) {
                const std::string clip = s["clip"].String();
                auto it = clipIndex.find(clip);
                if (it == clipIndex.end()) s["clip"].Fail("a clip of \"clips\" (found " + ContentNode::Quote(clip) + ")");
                st.clip = it->second;
            }
            st.speed = s.Float("speed", 1.f);
            // A state that never advances would keep whoever waits for its end waiting for good.
            if (!(st.speed >= 0.01f && st.speed <= 100.f)) s["speed"].Fail("a speed from 0.01 to 100");
            if (s.Has("speedParameter")) {
                const std::string p = s["speedParameter"].String();
                st.speedParameter = c->FindParameter(p);
                // The test for -1 comes first, so the parameter list is never indexed with a name
                // that was not found.
                if (st.speedParameter < 0 || c->parameters_[size_t(st.speedParameter)].type != AnimatorControllerParameterType::Float)
                    s["speedParameter"].Fail("a float parameter (found " + ContentNode::Quote(p) + ")");
            }
            if (s.Has("cycleOffsetParameter")) {
                const std::string p = s["cycleOffsetParameter"].String();
                st.cycleOffsetParameter = c->FindParameter(p);
                if (st.cycleOffsetParameter < 0 ||
                    c->parameters_[size_t(st.cycleOffsetParameter)].type != AnimatorControllerParameterType::Float)
                    s["cycleOffsetParameter"].Fail("a float parameter (found " + ContentNode::Quote(p) + ")");
            }
            layer.stateIndex[st.name] = int(layer.states.size());
            layer.states.push_back(std::move(st));
        }
        // A second pass, so that a state can lead to one listed after it. Each entry of `states`
        // added exactly one state above, so `i` means the same in both lists.
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i].Has("transitions")) {
                const auto transitions = states[i]["transitions"].Items();
                for (const ContentNode& t : transitions) layer.states[i].transitions.push_back(parseTransition(t, layer));
                // Leaving a clip before its last event would keep whoever waits for that event waiting for good.
                const int clip = layer.states[i].clip;
                // Empty states, looping clips and clips without events have no last event to
                // protect. The test for -1 must come first, as the others index with `clip`.
                if (clip < 0 || c->clips_[size_t(clip)].loop || c->clips_[size_t(clip)].events.empty()) continue;
                const AnimationClip& played = c->clips_[size_t(clip)];
                const AnimationEventKey& last = played.events.back();
                for (size_t k = 0; k < transitions.size(); ++k) {
                    const AnimatorStateTransition& tr = layer.states[i].transitions[k];
                    // Both sides are seconds of clip time. With a length of 2 and the last event
                    // at 1.5, an exit time of 0.5 means 1.0 s and is refused, while 0.75 means 1.5
                    // s and passes. The message gives the event as 0.75, in the unit of
                    // `exitTime`. Transitions without an exit time are not compared.
                    if (tr.hasExitTime && tr.exitTime * played.length < last.time - 1e-4f)
                        transitions[k]["exitTime"].Fail("an exit time at or after the clip's last event (" +
                                                        ContentNode::Quote(last.function) + " at " +
                                                        std::to_string(last.time / played.length) + ")");
                }
            }
        if (l.Has("anyState"))
            for (const ContentNode& t : l["anyState"].Items()) layer.anyStateTransitions.push_back(parseTransition(t, layer));
        // Without a "default" entry the layer starts in the first state listed.
        const std::string def = l.String("default", layer.states.front().name);
        layer.defaultState = layer.FindState(def);
        if (layer.defaultState < 0) l["default"].Fail("a state of this layer (found " + ContentNode::Quote(def) + ")");
        c->layers_.push_back(std::move(layer));
    }
    if (c->layers_.empty()) root["layers"].Fail("at least one layer");
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& name) {
    auto& cache = Cache();
    // A null entry counts as a hit, so a file that failed is not read again until the cache is
    // cleared.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const std::string relative = "animators/" + name + ".json";
    std::shared_ptr<AnimatorController> controller;
    auto text = AtomicFile::Read(StoragePaths::DataPath(relative));
    if (!text) {
        Log::Error("animator controller data/" + relative + " cannot be read");
    } else {
        try {
            controller = Parse(*text, "data/" + relative);
            // Set after parsing, so that errors cite the file path while `name()` returns the name
            // that was asked for.
            controller->name_ = name;
        } catch (const ContentError& e) {
            // `controller` is still null here, because the exception left `Parse` before the
            // assignment.
            Log::Error(std::string("animator controller skipped: ") + e.what());
        }
    }
    cache[name] = controller;  // a bad file is reported once
    return controller;
}

// Failed entries are dropped as well, so their files are tried again. Controllers still held
// through a shared pointer stay alive.
void AnimatorController::ClearCache() { Cache().clear(); }

// Layer names are not required to be unique; the first match wins, and -1 means none.
int AnimatorController::FindLayer(const std::string& layer) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == layer) return int(i);
    return -1;
}

void AnimatorController::WarnOnce(const std::string& key, const std::string& text) const {
    // `insert` reports whether the key was new, so a later call with the same key logs nothing
    // even if its text differs. The set is mutable because controllers are handed out as const,
    // and animators sharing a controller share it too.
    if (warned_.insert(key).second) Log::Warning(text);
}

}  // namespace veka
