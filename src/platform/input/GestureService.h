#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"
#include "platform/input/TouchPasses.h"

namespace veka {

class GameObject;
class GestureRecognizer;

/// Runs the registered gesture recognisers over `Input`'s touches at the start of every frame, after the
/// input feeders, once per pass of `TouchPasses` (a touch pressed and lifted within a frame is still a tap). A touch that begins over an interface element is kept from every recogniser (but those
/// whose view holds the element) when the capture rule says the element blocks gestures.
class GestureService : public EngineSystem {
public:
    static constexpr int kOrder = -100;

    /// Decides, for a touch beginning over `element` (the topmost interface element under it), whether
    /// the element keeps the touch from gestures.
    using CaptureRule = std::function<bool(const Touch& touch, GameObject& element)>;

    GestureService();
    ~GestureService() override;

    /// The engine's gesture service, added on first use.
    static GestureService& Install(Engine& engine);
    /// The current engine's service, or null.
    static GestureService* Instance();

    /// The service keeps a weak reference: a recogniser lives as long as its owner holds it.
    void AddGesture(const std::shared_ptr<GestureRecognizer>& gesture);
    void RemoveGesture(const GestureRecognizer* gesture);
    size_t gestureCount() const;

    void SetCaptureRule(CaptureRule rule) { captureRule_ = std::move(rule); }
    /// The default: an element that is a raycast target blocks.
    static bool DefaultCaptureRule(const Touch& touch, GameObject& element);

    /// Whether the renderer draws a marker under each touch.
    bool showTouches = true;
    /// Marker diameter, units.
    float touchMarkerSizeUnits = 0.25f;

    /// Device-independent units are inches: pixels over `Screen::dpi`.
    static float PixelsToUnits(float pixels);
    static float UnitsToPixels(float units);

    void BeginFrame() override;
    int Order() const override { return kOrder; }

private:
    struct Capture {
        int fingerId;
        bool blocked;
        Ref<GameObject> element;
        bool held = true;
    };
    /// `captures_` is sorted by finger, so that a pass costs in proportion to its touches.
    Capture* CaptureOf(int fingerId);
    bool Allows(const GestureRecognizer& g, const Capture* c) const;
    void RunPass(const std::vector<Touch>& touches, double now, size_t count);

    std::vector<std::weak_ptr<GestureRecognizer>> gestures_;
    std::vector<Capture> captures_;
    std::vector<const Capture*> touchCaptures_;  // the capture of each touch of the pass
    TouchPasses passes_;
    std::vector<Touch> filtered_;
    CaptureRule captureRule_;
};

}  // namespace veka
