/*
 * Turns a contact into a new parabolic throw that starts at the struck object's position and ends
 * at a random, tilted offset from it.
 */
#include "throwing/BouncySimulation.h"

#include <numbers>

#include "effects/Math.h"
#include "platform/core/Transform.h"
#include "throwing/ParabolaSimulation.h"

namespace veka {

void BouncySimulation::Bounce(Transform* hit) {
    ParabolaSimulation* parabola = simulation.Get();
    if (!parabola || !hit || hit->isDestroyed()) return;
    constexpr float pi = std::numbers::pi_v<float>;
    const Vector2 onCircle = Math::RandomPointOnUnitCircle(bouncyRange, pi / 2.f, 3.f * pi / 2.f);
    const Vector3 flat(onCircle.x, 0.f, onCircle.y);
    const Vector3 tilted = math::AngleAxis(angleProjectionPlane, Vector3(1, 0, 0)) * flat;
    const Vector3 from = hit->position();
    // Throw derives the speed and duration from firingAngle at once, so the bounce angle is needed
    // only during the call and the regular one can be put back.
    const float saved = parabola->firingAngle;
    parabola->firingAngle = bouncyAngle;
    parabola->Throw(from, from + tilted);
    parabola->firingAngle = saved;
}

}  // namespace veka
