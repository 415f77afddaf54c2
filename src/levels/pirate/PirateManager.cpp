/*
 * Draws one of the mission's grids, projects its lines from the screen onto the deck, sets its
 * obstacles and pirates on them and hides those of the other grids. `Start` does all this before
 * the base class starts, and `PlayGameInit` then sets the pirates walking. Each fallen pirate
 * raises a count that wins the mission when it equals the drawn grid's targets; a pirate at the
 * last line loses it.
 */
#include "levels/pirate/PirateManager.h"

#include <string>

#include "gestures/KunaiSwipeGestureManager.h"
#include "levels/pirate/GridMovement.h"
#include "levels/shared/PowerOffer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "powers/SlowKunai.h"

namespace veka {

void PirateManager::Awake() {
    // A second manager removes itself before the base `Awake` runs, so the first one stays
    // registered.
    if (PirateManager* other = Instance(); other && other != this) {
        Destroy(this);
        return;
    }
    instance_ = Ref<PirateManager>(this);
    GameplayManager::Awake();
}

void PirateManager::OnDestroy() {
    // Only the registered manager clears the slot; otherwise a duplicate being destroyed would
    // unregister the live one.
    if (Instance() == this) instance_.value().Reset();
    GameplayManager::OnDestroy();
}

void PirateManager::SimulatedThrow(int value) {
    _simulatedThrow = value;
    if (KunaiSwipeGestureManager* swipe = KunaiSwipeGestureManager::Instance()) swipe->GenerateSwipe(value);
}

const PirateManager::GridManager* PirateManager::CurrentGrid() const {
    if (_current_grid_id < 0 || size_t(_current_grid_id) >= grids.size()) return nullptr;
    return &grids[size_t(_current_grid_id)];
}

bool PirateManager::HasLines() const {
    const GridManager* grid = CurrentGrid();
    return grid && !grid->lines.empty();
}

void PirateManager::Start() {
    GenerateGrid();
    InitTargets();
    GameplayManager::Start();
    if (CurrentPlayerFavoursWeapon()) return;
    if (slowKunai) slowKunai->gameObject()->SetActive(false);
    for (const Ref<GameObject>& button : powerButtons)
        if (button) button->SetActive(false);
}

void PirateManager::GenerateGrid() {
    if (grids.empty()) return;
    _current_grid_id = Random::Range(0, int(grids.size()));
    GridManager& grid = grids[size_t(_current_grid_id)];
    const size_t n = grid.lines.size();
    if (n == 0) return;
    if (n < 3) {
        // The spacing divides by the lines less two: such a grid cannot be laid out.
        Log::Error("Pirate grid " + std::to_string(_current_grid_id) + " has " + std::to_string(n) +
                   " lines, at least 3 are needed");
        // With its lines emptied the grid fails `HasLines`, so `PlayGameInit` does not set its
        // pirates walking.
        grid.lines.clear();
        return;
    }
    const float h = float(Screen::height);
    // The fractions count down from the top and these heights count up, hence the `1 - f`. The
    // default fractions on a screen 1000 high give 800 for `yTop`, 100 for `yBot` and 250 for
    // `yPrev`.
    const float yTop = (1.f - grid.percentStartTop) * h;
    const float yBot = (1.f - grid.percentEndBot) * h;
    const float yPrev = (1.f - (grid.percentEndBot - grid.percentLastStep)) * h;
    // All lines but the last are evenly spaced, which leaves n - 2 gaps. Five lines between 800
    // and 250 stand about 183 apart, at 800, 617, 433 and 250; the fifth goes to `yBot`.
    const float step = (yTop - yPrev) / float(n - 2);
    const Camera* camera = Camera::main();
    const float depth = camera ? camera->nearClipPlane : 0.f;
    const Transform* space = grid.parent.Get();
    // Lines are kept in the parent's space because the movers work with local positions; without a
    // parent they stay in world space.
    auto local = [space](const Vector3& world) { return space ? space->InverseTransformPoint(world) : world; };
    for (size_t j = 0; j < n; ++j) {
        const float y = j + 1 == n ? yBot : yTop - step * float(j);
        grid.lines[j].start = local(GetWorldPositionOnPlane({0.f, y, depth}, grid.projectionGrid, 0.f));
        grid.lines[j].end = local(GetWorldPositionOnPlane({float(Screen::width), y, depth}, grid.projectionGrid, 0.f));
    }
    for (const GridObstacle& obstacle : grid.obstacles) {
        if (!obstacle.transform || obstacle.idLine < 0 || size_t(obstacle.idLine) >= n) continue;
        obstacle.transform->gameObject()->SetActive(true);
        const GridLine& line = grid.lines[size_t(obstacle.idLine)];
        // The line is in local space, so the point is turned back into world space before
        // `SetPosition`.
        const Vector3 at = line.start + (line.end - line.start) * obstacle.percentPosition;
        obstacle.transform->SetPosition(space ? space->TransformPoint(at) : at);
    }
    for (const GridTarget& target : grid.targets) {
        GridMovement* movement = target.gridMovement.Get();
        if (!movement) continue;
        movement->gameObject()->SetActive(true);
        // The mover takes its own copy of the lines, so they must be final here and handed over
        // before it is placed on one.
        movement->Grid(grid.lines);
        movement->InstantMoveOnLine(target.idLine, target.positiveMovement, target.percentPosition);
    }
}

void PirateManager::InitTargets() {
    for (size_t g = 0; g < grids.size(); ++g) {
        if (int(g) == _current_grid_id) continue;
        for (const GridObstacle& obstacle : grids[g].obstacles)
            if (obstacle.transform) obstacle.transform->gameObject()->SetActive(false);
        for (const GridTarget& target : grids[g].targets)
            if (target.gridMovement) target.gridMovement->gameObject()->SetActive(false);
    }
}

Vector3 PirateManager::GetWorldPositionOnPlane(const Vector3& p, LayerMask mask, float offsetY) {
    const Camera* camera = Camera::main();
    if (!camera) return Vector3(0.f);
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(p), hit, 1000.f, mask.value)) return Vector3(0.f);
    // The offset follows the surface's up axis: on one turned upside down `up` is -1 and the point
    // moves down instead.
    const float up = hit.transform ? hit.transform->up().y : 1.f;
    return hit.point + Vector3(0.f, offsetY * up, 0.f);
}

void PirateManager::PlayGameInit() {
    GameplayManager::PlayGameInit();
    _pirateHit = 0;
    if (HasLines())
        for (const GridTarget& target : CurrentGrid()->targets)
            if (GridMovement* movement = target.gridMovement.Get()) movement->RunMove();
    InitSlowEffect();
}

void PirateManager::InitSlowEffect() {
    if (slowKunai) slowKunai->Init();
}

void PirateManager::UnavailableTarget() {
    ++_pirateHit;
    const GridManager* grid = CurrentGrid();
    // `Pirate::Dead` raises its event once per pirate, so the count cannot run past a target: with
    // three, the third fall wins.
    if (grid && _pirateHit == int(grid->targets.size())) EndGame(EndingType::WIN);
}

void PirateManager::PirateReachedEnd() {
    if (!isEnding) EndGame(EndingType::LOSE);
}

}  // namespace veka
