#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/render/Material.h"
#include "platform/routines/Routine.h"

namespace veka {

class GameObject;

/// Leaves fading copies ("ghosts") of its object behind it, one every `spacing` + 1 frames, drawn by copies of
/// the object's renderer of type T. Ghost objects are made when the object is created and reused for the
/// scene's life: a ghost that leaves the trail is hidden, so steady frames allocate nothing. Made for
/// `SpriteRenderer` (`GhostSprites`) and `SkinnedMeshRenderer` (`GhostSkinnedMesh`).
template <class T>
class GhostEffect : public Component {
public:
    /// Full length of the trail in ghosts.
    int trailSize = 20;
    /// Frames skipped between two ghosts.
    int spacing = 0;
    /// Default duration in seconds of appearing and disappearing.
    float speedTransition = 1.f;
    /// Tint of the ghosts; its alpha is the base opacity.
    Color color = Color::White();
    /// Materials of the ghosts, oldest group first once the object is created.
    std::vector<std::shared_ptr<Material>> ghostMaterial;
    int ghostSpriteSortingOrder = 0;
    Event<> AfterDisappear;
    int spacingCounter = 0;
    /// The renderer that is copied.
    Ref<T> character;
    /// Emptied with the trail.
    std::vector<Vector3> renderPositions;
    /// The ghosts in the trail, oldest first.
    std::vector<Ref<GameObject>> ghostList;
    /// +1 or -1: the side of the object, seen from the camera, on which ghosts are laid.
    int zAnchor = 1;
    float alpha = 1.f;
    /// The trail is dead (its object is going away).
    bool killSwitch = false;
    /// The trail's length at this moment.
    int current_trail_size = 2;
    RoutineHandle _appear;
    RoutineHandle _disappear;

    int TrailSize() const { return trailSize; }
    /// Below 2 only the current length takes the value; from 2 both do.
    void SetTrailSize(int value);
    int Spacing() const { return spacing; }
    /// Accepted from 0 to 20.
    void SetSpacing(int value);
    int GhostSpriteSortingOrder() const { return ghostSpriteSortingOrder; }
    void SetGhostSpriteSortingOrder(int value) { ghostSpriteSortingOrder = value; }
    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }

    /// Grows the trail from 2 ghosts to `trailSize` over `speed` real seconds.
    void Appear(float speed);
    void Appear() { Appear(speedTransition); }
    /// Shrinks the trail to 2 ghosts over `speed` real seconds, clears it and raises `AfterDisappear`.
    void Disappear(float speed);
    void Disappear() { Disappear(speedTransition); }
    /// Removes every ghost and switches the component off.
    void ClearTrail();
    /// Kills the trail for good and destroys its ghosts.
    void KillSwitchEngage();
    void AddToMaterialList(std::shared_ptr<Material> material) { ghostMaterial.push_back(std::move(material)); }
    void DeleteMaterials() { ghostMaterial.clear(); }
    /// Lays a ghost at `position` (at the object's own position without `allowPositionOverride`).
    void Populate(const Vector3& position, bool allowPositionOverride);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

protected:
    /// Applies the tint to a ghost.
    virtual T* CustomizeGhost(T* render, Color tint) {
        (void)tint;
        return render;
    }
    /// Gives a new ghost the object's look.
    virtual T* CopyRender(T* render) { return render; }
    /// Takes a ghost out of the trail (back to the pool).
    virtual void HideGhost(GameObject& ghost);

private:
    void EnsurePool(int count);
    GameObject* TakeGhost();
    void ReleaseOldest();
    void Recolour();
    bool Running(RoutineHandle handle) const { return handle && IsRoutineRunning(handle); }
    Routine AppearTransition(float speed);
    Routine DisappearTransition(float speed);

    /// Ghosts out of the trail, ready to be laid again.
    std::vector<Ref<GameObject>> _pool;
    int _made = 0;
};

}  // namespace veka
