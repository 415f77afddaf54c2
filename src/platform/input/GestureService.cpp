/*
 * Hands the frame's touches to the registered gesture recognisers, holding back those that began
 * over a blocking interface element. BeginFrame sweeps dead registrations and calls RunPass for
 * each touch pass; that updates the captures, then filters the touches for one recogniser after
 * another. Whether a touch is blocked is decided when it begins and kept in captures_, which must
 * be sorted by finger before CaptureOf searches it.
 */
#include "platform/input/GestureService.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/GestureRecognizer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"

namespace veka {

GestureService::GestureService() {
    gestures_.reserve(64);
    captures_.reserve(Input::kMaxTouches);
    touchCaptures_.reserve(Input::kMaxTouches);
    filtered_.reserve(Input::kMaxTouches);
}

GestureService::~GestureService() = default;

GestureService& GestureService::Install(Engine& engine) {
    if (auto* s = engine.GetSystem<GestureService>()) return *s;
    return *engine.AddSystem(std::make_unique<GestureService>());
}

GestureService* GestureService::Instance() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<GestureService>() : nullptr;
}

void GestureService::AddGesture(const std::shared_ptr<GestureRecognizer>& gesture) {
    if (!gesture) return;
    for (const auto& w : gestures_)
        if (w.lock() == gesture) return;
    gestures_.push_back(gesture);
}

// Resets the entry instead of erasing it: a callback may call this while RunPass walks gestures_
// by index, and an erase would shift the next recogniser into the slot just visited, so it would
// miss the pass.
void GestureService::RemoveGesture(const GestureRecognizer* gesture) {
    // Leaves a hole while frames run; holes are swept at the next frame.
    for (auto& w : gestures_)
        if (auto g = w.lock(); g.get() == gesture) w.reset();
}

size_t GestureService::gestureCount() const {
    size_t n = 0;
    for (const auto& w : gestures_) n += w.expired() ? 0 : 1;
    return n;
}

// Looks at the element's own components, not at its parents'.
bool GestureService::DefaultCaptureRule(const Touch&, GameObject& element) {
    for (const auto& c : element.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !g->isDestroyed() && g->raycastTarget) return true;
    return false;
}

float GestureService::PixelsToUnits(float pixels) { return pixels / (Screen::dpi > 0.f ? Screen::dpi : 160.f); }
float GestureService::UnitsToPixels(float units) { return units * (Screen::dpi > 0.f ? Screen::dpi : 160.f); }

GestureService::Capture* GestureService::CaptureOf(int fingerId) {
    const auto at = std::lower_bound(captures_.begin(), captures_.end(), fingerId,
                                     [](const Capture& c, int id) { return c.fingerId < id; });
    return at != captures_.end() && at->fingerId == fingerId ? &*at : nullptr;
}

// A blocked touch still reaches a recogniser whose view is the element or one of its ancestors.
// Once the view or the element is gone, it stays blocked.
bool GestureService::Allows(const GestureRecognizer& g, const Capture* c) const {
    if (!c || !c->blocked) return true;
    // A recogniser owns the touches over its own view.
    const GameObject* view = g.view.Get();
    const GameObject* element = c->element.Get();
    if (!view || !element) return false;
    for (const GameObject* go = element; go; go = go->parentObject())
        if (go == view) return true;
    return false;
}

void GestureService::BeginFrame() {
    std::erase_if(gestures_, [](const std::weak_ptr<GestureRecognizer>& w) { return w.expired(); });
    const double now = Time::unscaledTime;
    const size_t count = gestures_.size();  // gestures added by callbacks start next frame
    for (passes_.Begin(); passes_.Next();) RunPass(passes_.touches(), now, count);
}

void GestureService::RunPass(const std::vector<Touch>& touches, double now, size_t count) {
    // Forget the captures of touches that are gone or pressed anew; decide for those that begin.
    for (Capture& c : captures_) c.held = false;
    for (const Touch& t : touches)
        if (t.phase != TouchPhase::Began)
            if (Capture* c = CaptureOf(t.fingerId)) c->held = true;
    // A touch in its Began phase was not marked as held, so a finger that lifts and presses again
    // loses its old entry here and cannot end up with two.
    std::erase_if(captures_, [](const Capture& c) { return !c.held; });
    bool began = false;
    for (const Touch& t : touches) {
        if (t.phase != TouchPhase::Began) continue;
        GameObject* element = GraphicRaycaster::TopmostAt(t.position);
        bool blocked = false;
        if (element) blocked = captureRule_ ? captureRule_(t, *element) : DefaultCaptureRule(t, *element);
        captures_.push_back(Capture{t.fingerId, blocked, Ref<GameObject>(element)});
        began = true;
    }
    if (began)
        std::sort(captures_.begin(), captures_.end(), [](const Capture& a, const Capture& b) { return a.fingerId < b.fingerId; });
    touchCaptures_.clear();
    // Pointers into captures_ are taken after the pushes and the sort, since either could move the
    // entries they point to.
    for (const Touch& t : touches) touchCaptures_.push_back(CaptureOf(t.fingerId));
    for (size_t i = 0; i < count && i < gestures_.size(); ++i) {
        std::shared_ptr<GestureRecognizer> g = gestures_[i].lock();  // held while its callbacks run
        if (!g || !g->enabled) continue;
        filtered_.clear();
        for (size_t k = 0; k < touches.size(); ++k)
            if (Allows(*g, touchCaptures_[k])) filtered_.push_back(touches[k]);
        g->Process(filtered_, now);
    }
}

}  // namespace veka
