#pragma once
#include <memory>
#include <string>

#include "mission/HitReport.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace veka {

class Collider2D;
class ParabolaSimulation;
class SpriteAnimation;
class SpriteRenderer;
class ThrowSimulation;

/// Something the sword cuts in two: a picture with a 2D shape the blade sweeps. A cut hides it, throws its
/// two halves apart and plays its splash (juice, sparks); the halves and the splash are its own children,
/// built with it. It may fly along a trajectory and report its arrival uncut.
class SliceItem : public Component {
public:
    Ref<SpriteRenderer> picture;
    Ref<Collider2D> shape;
    /// Its flight, if it flies.
    Ref<ThrowSimulation> simulation;
    Ref<SpriteRenderer> leftHalf;
    Ref<SpriteRenderer> rightHalf;
    Ref<SpriteAnimation> splash;
    /// Effect path under the sound folder, played on a cut.
    std::string cutSound;
    float cutVolume = 0.8f;
    /// How fast the halves part and fall, units/s and units/s².
    float partSpeed = 2.5f;
    float fallAcceleration = 14.f;
    /// Seconds the halves are shown.
    float halvesSeconds = 0.7f;
    /// Health an uncut arrival costs.
    float damage = 1.f;
    /// How a cut counts for the mission (reported as a hit at the item).
    HitClass hitClass = HitClass::MAJOR;
    bool isCut = false;

    Event<> onCut;
    /// The item reached its aim point uncut, with its damage.
    Event<float> onArrive;

    void Awake() override;
    void Update() override;
    void OnTriggerExit2D(Collider2D& other) override;

    /// Shows it whole, ready to be cut.
    void Show();
    /// Cuts it (once): hides it, parts its halves, plays the splash, and reports the hit to the mission.
    void Cut();
    /// Stops its flight and hides everything.
    void Hide();
    /// Whole and in play.
    bool IsShown() const;

private:
    void SetWhole(bool whole);
    float _halvesTime = 0.f;
    Vector2 _halfVelocity{0, 0};
};

}  // namespace veka
