/*
 * Builds the pool's foam rings: one area object carrying the wave cycle and, under it, one hidden
 * flipbook per listed position. Each flipbook joins the cycle's list, and the cycle is initialised
 * last, once that list is full.
 */
#include "levels/cascade/CascadeWaves.h"

#include <algorithm>
#include <string>

#include "effects/SpriteAnimation.h"
#include "effects/SpriteSheet.h"
#include "effects/WavesAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/ContentFile.h"
#include "throwing/ContentValues.h"

namespace veka {

void CascadeWaves::Build(const ContentNode& waves, Transform* world) {
    GameObject* area = GameObject::Create("PoolWaves", world);
    auto* cycle = area->AddComponent<WavesAnimation>();
    cycle->_areaTransform = area->transform();
    cycle->minSpeedRate = ContentValues::Float(waves["minDelay"], 0.f, 30.f);
    // The longer delay is never below the shorter one: a file with 5 and 2 gives 5 and 5.
    cycle->maxSpeedRate = std::max(cycle->minSpeedRate, ContentValues::Float(waves["maxDelay"], 0.f, 30.f));
    const auto sheet = SpriteSheet::Load(waves["sheet"].String());
    const float size = ContentValues::Float(waves["size"], 0.05f, 50.f);
    const int order = waves.Int("order", -40);
    int index = 0;
    for (const ContentNode& p : waves["positions"].Items()) {
        GameObject* wave = GameObject::Create("Wave" + std::to_string(++index), area->transform());
        wave->transform()->SetLocalPosition(ContentValues::Vec3(p));
        auto* look = wave->AddComponent<SpriteRenderer>();
        look->sortingOrder = order;
        auto* flipbook = wave->AddComponent<SpriteAnimation>();
        flipbook->spriteRenderer = look;
        // A ring plays once and hides, instead of repeating on the spot.
        flipbook->Loop = false;
        flipbook->HideOnStop = true;
        if (sheet) {
            flipbook->SetSheet(*sheet);
            // Scales the ring so that its first frame is `size` wide: a frame 2 units wide and a
            // size of 3 give 1.5. The width test prevents a division by zero.
            if (!sheet->frames.empty() && sheet->frames.front()->size().x > 0.f) {
                const float s = size / sheet->frames.front()->size().x;
                wave->transform()->SetLocalScale({s, s, 1.f});
            }
        }
        cycle->waves.emplace_back(flipbook);
        wave->SetActive(false);  // shown while it plays
    }
    cycle->Init(ContentValues::Vec3(waves["area"]));
}

}  // namespace veka
