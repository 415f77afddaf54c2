/*
 * Checks that a camera's conversions between screen, viewport, world and clip space agree with one
 * another, and how the main camera is chosen and shaken. Most conversion checks go there and back,
 * or use views simple enough to work out by hand. Screen size, time scale and the shaker are
 * reached through static calls, so a change to one acts on each camera in the scene. The shake is
 * read from the view position, while the transform must stay still.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/services/CameraShake.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

// Compares component by component. A failure is reported at these lines and not at the caller's,
// so the label is what tells which check failed.
void ExpectNear(const Vector3& a, const Vector3& b, float eps, const char* what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

class CameraTest : public test::HeadlessFixture {
protected:
    // The camera stands off the origin and is turned about all three axes, so a conversion that
    // drops or swaps part of the transform shows up. Both the orthographic size and the field of
    // view are set, whichever the projection uses.
    Camera* MakeCamera(bool orthographic) {
        GameObject* go = GameObject::Create("cam");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({1, 2, -10});
        go->transform()->SetRotation(math::Euler(10, 30, 5));
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = orthographic;
        cam->orthographicSize = 4.f;
        cam->fieldOfView = 50.f;
        return cam;
    }
};

TEST_F(CameraTest, ScreenWorldScreenRoundTripsForBothProjections) {
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera(ortho);
        // The third component is the depth in front of the camera, here from 0.3 to 57. The
        // tolerances grow with it, as rounding errors do.
        for (Vector3 s : {Vector3(0, 0, 0.3f), Vector3(960, 540, 10), Vector3(1919, 5, 57), Vector3(300, 1000, 2)}) {
            const Vector3 w = cam->ScreenToWorldPoint(s);
            ExpectNear(cam->WorldToScreenPoint(w), s, 2e-3f * std::max(1.f, s.z), ortho ? "ortho" : "persp");
            // The ray through a screen point passes through its world point at every depth.
            const Ray ray = cam->ScreenPointToRay(s);
            const Vector3 toPoint = w - ray.origin;
            // For a direction of length one, the cross product's length is the point's distance
            // from the ray's line, so zero means the ray passes through it.
            EXPECT_NEAR(glm::length(glm::cross(ray.direction, toPoint)), 0.f, 1e-3f * std::max(1.f, s.z));
            const Vector3 v = cam->WorldToViewportPoint(w);
            ExpectNear(cam->ViewportToWorldPoint(v), w, 1e-3f * std::max(1.f, s.z), "viewport");
        }
        Destroy(cam->gameObject());
        // A frame runs after Destroy, before the next pass makes another camera with the same tag.
        Step();
    }
}

TEST_F(CameraTest, ScreenGeometryFollowsSizeFieldOfViewAndRect) {
    GameObject* go = GameObject::Create("cam");
    auto* cam = go->AddComponent<Camera>();  // at the origin, looking along +Z
    cam->orthographic = true;
    cam->orthographicSize = 5.f;
    // The orthographic size is half the view's height, so the top edge is at y = 5. The half width
    // is 5 × 1920 / 1080, about 8.89, and depth changes neither.
    ExpectNear(cam->ScreenToWorldPoint({960, 1080, 3}), {0, 5, 3}, 1e-4f, "top edge");
    ExpectNear(cam->ScreenToWorldPoint({0, 540, 3}), {-5.f * 1920 / 1080, 0, 3}, 1e-3f, "left edge");
    ExpectNear(cam->ScreenPointToRay({960, 540, 0}).direction, {0, 0, 1}, 1e-6f, "ortho ray");

    cam->orthographic = false;
    cam->fieldOfView = 90.f;
    // Half of 90 degrees has a tangent of 1, so at depth 2 the top edge is 2 units up.
    ExpectNear(cam->ScreenToWorldPoint({960, 1080, 2}), {0, 2, 2}, 1e-4f, "fov 90 top");
    const Vector3 far = cam->WorldToScreenPoint({0, 0, 50});
    ExpectNear(far, {960, 540, 50}, 1e-3f, "centre");
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 5}).x, 960.f);  // +X is to the right of the screen

    // A camera in the right half of a 1000 × 500 screen.
    Screen::SetResolution(1000, 500);
    // The camera's own area is 500 × 500 pixels starting at x = 500, hence an aspect of 1. Pixel
    // 750 is then (750 - 500) / 500 = 0.5 across it.
    cam->rect = {0.5f, 0, 0.5f, 1};
    EXPECT_FLOAT_EQ(cam->aspect(), 1.f);
    ExpectNear(cam->ScreenToViewportPoint({750, 250, 1}), {0.5f, 0.5f, 1}, 1e-5f, "viewport centre");
    ExpectNear(cam->ViewportToScreenPoint({0, 1, 1}), {500, 500, 1}, 1e-3f, "viewport corner");
}

// A view with a narrowest shape keeps that shape's width on a narrower screen, and agrees with its own
// projection; on a wider screen nothing changes.
TEST_F(CameraTest, ANarrowScreenKeepsTheDesignedWidthInViewAndShowsMoreHeight) {
    for (const bool orthographic : {false, true}) {
        Camera* cam = MakeCamera(orthographic);
        cam->transform()->SetPosition({0, 0, 0});
        cam->transform()->SetRotation(Quaternion(1, 0, 0, 0));
        Screen::SetResolution(1920, 1080);
        const Vector3 edge = cam->ScreenToWorldPoint({0, 540, 10});  // the designed view's left edge
        // The limit equals the shape of the 1920 × 1080 screen, the boundary case at which the
        // view must not change yet.
        cam->minAspect = 16.f / 9.f;
        ExpectNear(cam->ScreenToWorldPoint({0, 540, 10}), edge, 1e-3f, "wide: unchanged");
        Screen::SetResolution(500, 700);
        const Vector3 seen = cam->WorldToScreenPoint(edge);
        // 500 × 700 has an aspect of about 0.71, below the limit of 1.78, so the old left edge
        // must land on the new one, still at mid height.
        EXPECT_NEAR(seen.x, 0.f, 0.5f) << orthographic;
        EXPECT_NEAR(seen.y, 350.f, 0.5f) << orthographic;
        // The drawn projection maps the same point to the same place.
        const Vector4 clip = cam->projectionMatrix() * cam->worldToCameraMatrix() * Vector4(edge, 1.f);
        EXPECT_NEAR(clip.x / clip.w, -1.f, 1e-3f) << orthographic;
        cam->minAspect = 0.f;
        // With the limit off, the half width shrinks to 0.71 / 1.78 of the designed one, which
        // puts the edge near x = -372 in both projections.
        EXPECT_LT(cam->WorldToScreenPoint(edge).x, -100.f) << "without it the side is cropped";
        Destroy(cam->gameObject());
        Step();
    }
    Screen::SetResolution(1920, 1080);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* a = GameObject::Create("a");
    auto* side = a->AddComponent<Camera>();
    GameObject* b = GameObject::Create("b");
    b->SetTag("MainCamera");
    auto* tagged = b->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), tagged);
    b->SetActive(false);
    // The untagged camera is still active, but it does not stand in for the main one until its
    // flag is set below.
    EXPECT_EQ(Camera::main(), nullptr);
    side->isMainCamera = true;
    EXPECT_EQ(Camera::main(), side);
    // Lower depths come first, so -1 puts this camera ahead of the one left at its default depth,
    // although that one was created earlier.
    tagged->depth = -1;
    b->SetActive(true);
    std::vector<Camera*> order;
    Camera::GetAllCamerasByDepth(order);
    EXPECT_EQ(order, (std::vector<Camera*>{tagged, side}));
}

TEST_F(CameraTest, ShakeFadesInAndOutOnScaledTimeWithoutMovingTheTransform) {
    Camera* cam = MakeCamera(false);
    const Vector3 rest = cam->transform()->position();
    CameraShake* shaker = CameraShake::Instance();
    ASSERT_NE(shaker, nullptr);
    EXPECT_EQ(CameraShake::Instance(), shaker);
    // The two fades add up to 0.4 s of game time: 0.2 s pass in the loop, none during the pause,
    // and the last 0.3 s outlast the shake.
    shaker->ShakeOnce(4.f, 4.f, 0.1f, 0.3f);

    float peak = 0.f;
    for (int i = 0; i < 12; ++i) {  // 0.2 s
        Step();
        peak = std::max(peak, glm::length(cam->viewPosition() - rest));
    }
    EXPECT_GT(peak, 0.01f);
    // The largest possible offset is the strength of 4 along each axis, scaled by that axis's
    // influence; the small addition allows for rounding.
    EXPECT_LE(peak, 4.f * glm::length(shaker->positionInfluence) + 1e-4f);
    EXPECT_EQ(cam->transform()->position(), rest);

    Time::timeScale = 0.f;  // paused: the shake holds where it is
    const Vector3 held = cam->viewPosition();
    StepFrames(30);
    // Exact equality is meant: without game time passing, 30 frames may not alter the offset at
    // all.
    EXPECT_EQ(cam->viewPosition(), held);
    EXPECT_EQ(shaker->activeShakes(), 1);
    Time::timeScale = 1.f;

    RunFor(0.3f);
    EXPECT_EQ(shaker->activeShakes(), 0);
    // Also exact: once the shake is over, no remainder of the offset may stay in the view.
    EXPECT_EQ(cam->viewPosition(), rest);
    ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint({100, 100, 5})), {100, 100, 5}, 1e-2f, "after");
}

}  // namespace
}  // namespace veka
