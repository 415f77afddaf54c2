/*
 * Animates the drawing sample from one accumulated clock. Spin angles, the idle circle and both
 * gauges are computed from the total time rather than stepped frame by frame, so they stay in step
 * with each other. Each target reference is optional, and a missing one skips its own part.
 */
#include "samples/SampleSceneDriver.h"

#include <cmath>
#include <string>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veka {

void SampleSceneDriver::Update() {
    elapsed_ += Time::deltaTime;
    if (auto* s = spinner.Get())
        for (Transform* child : s->children()) child->SetLocalEulerAngles({elapsed_ * 40.f, elapsed_ * 60.f, 0});
    if (auto* f = follower.Get()) {
        const float aspect = float(Screen::width) / float(std::max(1, Screen::height));
        Vector2 m = Input::mousePosition();
        bool inside = m.x > 0 && m.y > 0 && m.x < float(Screen::width) && m.y < float(Screen::height);
        Vector3 p;
        if (inside && Camera::main()) {
            Camera* cam = Camera::main();
            // The depth passed in is the distance from the camera to the plane z = 0: a camera at
            // z = -10 passes 10.
            p = cam->ScreenToWorldPoint({m.x, m.y, -cam->transform()->position().z});
            p.z = 0;
        } else if (inside) {
            // Without a camera, pixels map to a view of ±5 units: y = 450 on a height of 600 gives
            // 2.5.
            p = {(m.x / float(Screen::width) * 2 - 1) * 5.f * aspect, (m.y / float(Screen::height) * 2 - 1) * 5.f, 0};
        } else {
            p = {std::cos(elapsed_ * 2.f) * 3.f, -0.5f + std::sin(elapsed_ * 2.f) * 1.5f, 0};
        }
        f->SetPosition(p);
    }
    float fill = 0.5f + 0.5f * std::sin(elapsed_);
    // Fills in four seconds and restarts: at 5 s the amount is 0.25.
    if (auto* g = radialGauge.Get()) g->SetFillAmount(std::fmod(elapsed_ * 0.25f, 1.f));
    if (auto* g = barGauge.Get()) g->SetFillAmount(fill);
    if (auto* t = counter.Get()) {
        int second = int(elapsed_);
        // Rebuilt once a second only: a text change renders a new picture.
        if (second != shownSecond_) {
            shownSecond_ = second;
            t->text = "Time " + std::to_string(second) + " s";
        }
    }
}

}  // namespace veka
