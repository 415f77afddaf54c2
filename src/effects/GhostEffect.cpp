/*
 * Lays a trail of pooled renderer copies behind an object. On a laying frame Update releases the
 * oldest ghosts to the pool, takes one for the new place, has CopyRender fill it, and lets
 * Recolour spread materials and opacities over the whole trail. Appear and Disappear start
 * routines that change current_trail_size frame by frame, and Update reads it as the length limit.
 * Nothing is laid by Update until Awake has found a renderer, and killSwitch stops both Update and
 * the growth of the pool.
 */
#include "effects/GhostEffect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/AccessibilitySettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace veka {

namespace {
constexpr float kGhostDepth = 0.001f;
constexpr int kMaxSpacing = 20;
}  // namespace

template <class T>
void GhostEffect<T>::SetTrailSize(int value) {
    current_trail_size = value;
    if (value < 2) return;
    trailSize = value;
    EnsurePool(trailSize);
}

template <class T>
void GhostEffect<T>::SetSpacing(int value) {
    if (value >= 0 && value <= kMaxSpacing) spacing = value;
}

template <class T>
void GhostEffect<T>::Awake() {
    // With reduced motion the trail is never drawn.
    if (AccessibilitySettings::reducedMotion()) killSwitch = true;
    character = GetComponent<T>();
    // Recolour dereferences the entries without a test, so empty ones must go.
    std::erase_if(ghostMaterial, [](const std::shared_ptr<Material>& m) { return !m; });
    if (ghostMaterial.empty() && character) ghostMaterial.push_back(character->sharedMaterial());
    alpha = color.a;
    const Camera* camera = Camera::main();
    // With the camera at z -10 and the object at 0 this is +1, so ghosts lie at 0.001, slightly
    // farther from the camera than the object.
    zAnchor = !camera || transform()->position().z > camera->transform()->position().z ? 1 : -1;
    spacing = std::max(spacing, 0);
    // Recolour gives the first material to the oldest ghosts, so a list filled before this point
    // is read as newest first.
    std::reverse(ghostMaterial.begin(), ghostMaterial.end());
    EnsurePool(std::max(trailSize, current_trail_size));
}

// `count` is a total: _made covers the ghosts in the trail as well as those waiting in _pool. New
// ghosts stay disabled until Populate lays them.
template <class T>
void GhostEffect<T>::EnsurePool(int count) {
    if (killSwitch || !gameObject()->scene()) return;
    const std::string name = gameObject()->name() + " - GhostSprite";
    while (_made < count) {
        GameObject* ghost = gameObject()->scene()->CreateGameObject(name);
        ghost->AddComponent<T>()->SetEnabled(false);
        ++_made;
        _pool.push_back(ghost);
    }
    // Either list may come to hold every ghost, so both get room for all of them and moving ghosts
    // between them does not reallocate.
    _pool.reserve(size_t(_made));
    ghostList.reserve(size_t(_made));
}

// Hands out a waiting ghost, or makes one more when the pool is empty. The result is null when
// EnsurePool refuses, because of killSwitch or a missing scene.
template <class T>
GameObject* GhostEffect<T>::TakeGhost() {
    while (!_pool.empty()) {
        GameObject* ghost = _pool.back().Get();
        _pool.pop_back();
        if (ghost) return ghost;
        --_made;  // destroyed from outside; made again below
    }
    EnsurePool(_made + 1);
    if (_pool.empty()) return nullptr;
    GameObject* ghost = _pool.back().Get();
    _pool.pop_back();
    return ghost;
}

template <class T>
void GhostEffect<T>::HideGhost(GameObject& ghost) {
    if (T* render = ghost.GetComponent<T>()) render->SetEnabled(false);
}

// The trail must not be empty. A ghost destroyed elsewhere is only taken off the count, which lets
// EnsurePool make another.
template <class T>
void GhostEffect<T>::ReleaseOldest() {
    Ref<GameObject> oldest = ghostList.front();
    ghostList.erase(ghostList.begin());
    if (!oldest) {
        --_made;
        return;
    }
    HideGhost(*oldest);
    _pool.push_back(oldest);
}

template <class T>
void GhostEffect<T>::Populate(const Vector3& position, bool allowPositionOverride) {
    GameObject* ghost = TakeGhost();
    if (!ghost) return;
    T* render = ghost->GetComponent<T>();
    Transform* t = ghost->transform();
    t->SetPosition(allowPositionOverride ? position : transform()->position());
    t->SetRotation(transform()->rotation());
    // Made positive on each axis, so a mirrored object with a negative scale leaves ghosts with a
    // positive one.
    t->SetLocalScale(glm::abs(transform()->lossyScale()));
    CopyRender(render);
    render->SetEnabled(true);
    ghostList.push_back(ghost);
}

template <class T>
void GhostEffect<T>::Recolour() {
    const int n = int(ghostList.size());
    if (n == 0) return;
    if (ghostMaterial.empty() && character) ghostMaterial.push_back(character->sharedMaterial());
    const int m = int(ghostMaterial.size());
    // Rounded up so that the groups cover the trail: 7 ghosts and 3 materials give 6 / 3 + 1 = 3,
    // hence groups of 3, 3 and 1.
    const int groupSize = m > 0 ? (n - 1) / m + 1 : n;
    // The newest is at alpha (n - 1) / n, the oldest at 0.
    for (int i = 0; i < n; ++i) {
        GameObject* ghost = ghostList[size_t(i)].Get();
        if (!ghost) continue;
        T* render = ghost->GetComponent<T>();
        if (!render) continue;
        Color tint = color;
        tint.a = math::Clamp01(alpha * float(i) / float(n));
        if (m > 0) render->material() = *ghostMaterial[size_t(std::min(i / groupSize, m - 1))];
        CustomizeGhost(render, tint);
    }
}

template <class T>
void GhostEffect<T>::Update() {
    if (killSwitch || !character) return;
    while (int(ghostList.size()) > std::max(trailSize, 0)) ReleaseOldest();
    if (spacingCounter < spacing) {
        ++spacingCounter;
        return;
    }
    // Room for the new ghost: the oldest go until the trail is shorter than its current length.
    while (!ghostList.empty() && int(ghostList.size()) >= current_trail_size) ReleaseOldest();
    Vector3 position = transform()->position();
    position.z += float(zAnchor) * kGhostDepth;
    Populate(position, true);
    Recolour();
    spacingCounter = 0;
}

// A call while already appearing is ignored. One that interrupts a disappearance drops the old
// trail without raising AfterDisappear.
template <class T>
void GhostEffect<T>::Appear(float speed) {
    if (Running(_appear)) return;
    if (Running(_disappear)) {
        StopRoutine(_disappear);
        ClearTrail();
    }
    _disappear = {};
    if (!gameObject()->activeInHierarchy()) return;
    // Needed because ClearTrail switches the component off, and Update has to run for ghosts to be
    // laid.
    SetEnabled(true);
    _appear = StartRoutine(AppearTransition(speed));
}

template <class T>
void GhostEffect<T>::Disappear(float speed) {
    if (Running(_disappear)) return;
    if (Running(_appear)) StopRoutine(_appear);
    _appear = {};
    // An inactive object gets no transition: the trail goes at once and listeners are still told.
    if (!gameObject()->activeInHierarchy()) {
        ClearTrail();
        AfterDisappear.Invoke();
        return;
    }
    // Makes the current length the full one, so that shrinking starts from it: interrupted at 10
    // of 20 ghosts, the trail goes from 10 to 2, not from 20.
    SetTrailSize(current_trail_size);
    _disappear = StartRoutine(DisappearTransition(speed));
}

template <class T>
Routine GhostEffect<T>::AppearTransition(float speed) {
    float t = 0.f;
    for (;;) {
        co_await NextFrame();
        t += Time::unscaledDeltaTime;
        // The first test avoids dividing by zero; a duration of 0 or less completes on the first
        // frame.
        const float f = speed <= 0.f || t >= speed ? 1.f : t / speed;
        // Halfway to a trailSize of 20 this gives 2 + 18 × 0.5 = 11 ghosts.
        current_trail_size = int(math::Lerp(2.f, float(trailSize), f));
        if (t >= speed) break;
    }
    _appear = {};
}

template <class T>
Routine GhostEffect<T>::DisappearTransition(float speed) {
    float t = 0.f;
    for (;;) {
        co_await NextFrame();
        t += Time::unscaledDeltaTime;
        const float f = speed <= 0.f || t >= speed ? 1.f : t / speed;
        current_trail_size = int(math::Lerp(float(trailSize), 2.f, f));
        if (t >= speed) break;
    }
    // Cleared before the event, so that a listener calling Appear does not find this routine still
    // running. The trail is also cleared first, or it would switch off what the listener had just
    // started.
    _disappear = {};
    ClearTrail();
    AfterDisappear.Invoke();
}

template <class T>
void GhostEffect<T>::ClearTrail() {
    while (!ghostList.empty()) ReleaseOldest();
    renderPositions.clear();
    SetEnabled(false);
}

template <class T>
void GhostEffect<T>::KillSwitchEngage() {
    killSwitch = true;
    // Ghosts are scene objects of their own, so both the laid and the waiting ones are destroyed
    // here explicitly.
    for (auto* list : {&ghostList, &_pool}) {
        for (const Ref<GameObject>& ghost : *list)
            if (ghost) Destroy(ghost.Get());
        list->clear();
    }
    _made = 0;
}

template <class T>
void GhostEffect<T>::OnDestroy() {
    KillSwitchEngage();
}

// The member definitions live in this source file, so a further renderer type needs its own
// instantiation here to link.
template class GhostEffect<SpriteRenderer>;
template class GhostEffect<SkinnedMeshRenderer>;

}  // namespace veka
