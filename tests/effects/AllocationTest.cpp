/*
 * Checks that flip-book animations and a ghost trail cost no heap allocation once they run
 * steadily. One scene holds a world animation, a canvas animation and a moving sprite with twenty
 * ghosts, and the render system draws into a null backend, so its own frame work is counted too.
 * The object first moves long enough to fill the trail and only then does the counter start. The
 * last checks show that the scene was still busy while it counted.
 */
#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "effects/GhostSprites.h"
#include "effects/SpriteAnimation.h"
#include "effects/UISpriteAnimation.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/AllocationCounter.h"

namespace veka {
namespace {

using EffectsFrames = test::EffectsFixture;

TEST_F(EffectsFrames, SteadyFramesOfFlipBooksAndGhostTrailsAllocateNothing) {
    engine->AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));
    GameObject* mover = nullptr;
    {
        Scene::BuildScope scope;
        GameObject* puff = GameObject::Create("Puff");
        puff->AddComponent<SpriteRenderer>();
        auto* world = puff->AddComponent<SpriteAnimation>();
        world->sprites = Frames(6);
        // The empty entries in both animations put the handling of a missing frame under the count
        // as well.
        world->sprites[2] = nullptr;
        world->playOn = SpriteAnimation::StartMode::AWAKE;

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* icon = GameObject::Create("Icon", canvas->transform());
        icon->AddComponent<Image>()->sprite = "Pictures/Effects/IconWithALongName";
        auto* ui = icon->AddComponent<UISpriteAnimation>();
        ui->sprites = Frames(5);
        ui->sprites[1] = nullptr;
        ui->updateMode = UISpriteAnimation::UpdateMode::UNSCALETIME;
        ui->playOn = UISpriteAnimation::StartMode::START;

        mover = GameObject::Create("Ninja");
        mover->AddComponent<SpriteRenderer>()->sprite = Frames(1)[0];
        auto* ghosts = mover->AddComponent<GhostSprites>();
        ghosts->trailSize = 20;
        ghosts->spacing = 1;
        ghosts->_mask = Frames(1)[0];
    }
    auto move = [&](float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            mover->transform()->SetPosition(mover->transform()->position() + Vector3(0.05f, 0.01f, 0));
            Step();
        }
    };
    // With spacing 1 a ghost is laid every second frame, so twenty of them need about 40 frames.
    // The 120 frames moved before counting cover that and the half second of growth; an earlier
    // start would count the creation of ghosts.
    mover->GetComponent<GhostSprites>()->Appear(0.5f);
    move(2.f);
    test::AllocationCounter counter;
    move(1.f);
    EXPECT_EQ(counter.allocations(), 0);
    EXPECT_EQ(mover->GetComponent<GhostSprites>()->ghostList.size(), 20u) << "the trail was drawn";
    EXPECT_TRUE(GameObject::Find("Puff")->GetComponent<SpriteAnimation>()->play);
    EXPECT_TRUE(GameObject::Find("Icon")->GetComponent<UISpriteAnimation>()->play);
}

}  // namespace
}  // namespace veka
