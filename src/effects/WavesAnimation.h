#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace veka {

class SpriteAnimation;
class Transform;

/// Plays a set of wave animations in a loop: a random order fixed at initialisation, each wave started a
/// drawn delay after the previous one started.
class WavesAnimation : public Component {
public:
    Ref<Transform> _areaTransform;
    std::vector<Ref<SpriteAnimation>> waves;
    Vector3 _worldPositionInit{0, 0, 0};
    float minSpeedRate = 0.f;
    float maxSpeedRate = 1.f;
    std::vector<Vector3> _startPosition;
    bool _isPlaying = false;

    void Init() { Init(_worldPositionInit); }
    void Init(const Vector3& position);
    void PlayWave(int id);
    /// Ends the cycle after the waves already playing (and those already due).
    void Stop();

    /// The cycle's order of waves (wave 0 first) and each link's delay, as drawn by `Init`.
    const std::vector<int>& order() const { return _order; }
    const std::vector<float>& delays() const { return _delays; }

    void Update() override;

private:
    void Due(int id, float delay);

    std::vector<int> _order;
    std::vector<float> _delays;
    /// Seconds before each wave is played, negative when none is due.
    std::vector<float> _dueIn;
    std::vector<ListenerId> _links;
};

}  // namespace veka
