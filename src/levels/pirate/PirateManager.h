#pragma once
#include <vector>

#include "levels/pirate/GridLine.h"
#include "mission/GameplayManager.h"
#include "platform/core/PerEngine.h"
#include "platform/core/Ref.h"
#include "platform/physics/LayerMask.h"

namespace veka {

class GridMovement;
class SlowKunai;
class Transform;

/// The deck: pirates zig-zag down a ladder of lines projected from the screen onto the deck; stopping
/// every pirate of the grid wins, one reaching the last line boards the ship and the mission is lost.
class PirateManager : public GameplayManager {
public:
    struct GridObstacle {
        int idLine = 0;
        Ref<Transform> transform;
        /// 0 at the line's start, 1 at its end.
        float percentPosition = 0.f;
    };
    struct GridTarget {
        int idLine = 0;
        Ref<GridMovement> gridMovement;
        bool positiveMovement = true;
        /// Measured from the end it walks away from.
        float percentPosition = 0.f;
    };
    struct GridManager {
        /// The transform whose local space the lines use.
        Ref<Transform> parent;
        /// The surface the lines are projected on.
        LayerMask projectionGrid{1 << Layers::ProjectionPlane};
        bool generateLine = true;
        /// Fractions of the screen height from the top: the first line, the last line, the last step.
        float percentStartTop = 0.2f;
        float percentEndBot = 0.9f;
        float percentLastStep = 0.15f;
        /// As many entries as the grid has lines (at least three); their points are made at start.
        std::vector<GridLine> lines;
        std::vector<GridObstacle> obstacles;
        std::vector<GridTarget> targets;
    };

    std::vector<GridManager> grids;
    int _current_grid_id = -1;
    Ref<SlowKunai> slowKunai;
    /// Put away with the power.
    std::vector<Ref<GameObject>> powerButtons;
    int _simulatedThrow = 0;
    int _pirateHit = 0;

    static PirateManager* Instance() { return instance_.value().Get(); }

    int SimulatedThrow() const { return _simulatedThrow; }
    /// Also the number of kunai a one-finger swipe throws.
    void SimulatedThrow(int value);
    int PirateHit() const { return _pirateHit; }
    void PirateHit(int value) { _pirateHit = value; }
    /// The drawn grid, or none.
    const GridManager* CurrentGrid() const;

    void GenerateGrid();
    /// Shows the drawn grid's pirates and obstacles and puts the other grids' away.
    void InitTargets();
    void InitSlowEffect();
    /// A pirate stopped (each pirate's `onDead`).
    void UnavailableTarget();
    /// A pirate reached the last line (each pirate's `onEndGrid`): it boards the ship.
    void PirateReachedEnd();
    /// The point of the `mask` surface under screen point `p`, raised by `offsetY`; zero when none.
    static Vector3 GetWorldPositionOnPlane(const Vector3& p, LayerMask mask, float offsetY);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void PlayGameInit() override;

private:
    bool HasLines() const;
    static inline PerEngine<Ref<PirateManager>> instance_;
};

}  // namespace veka
