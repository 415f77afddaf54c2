/*
 * Chains wave animations through their own start events. Init draws a circular order and a delay
 * for each link, then plays wave 0. When a linked wave starts, its listener stores a countdown for
 * the next one in _dueIn; Update runs the countdowns and plays the waves that fall due, whose
 * start arms the following link.
 */
#include "effects/WavesAnimation.h"

#include "effects/SpriteAnimation.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/services/Random.h"

namespace veka {

void WavesAnimation::Init(const Vector3& position) {
    // Drops the links of an earlier Init, which would otherwise keep arming waves in the old order
    // beside the new one.
    Stop();
    // The area moves before the positions are read, so waves parented under it are recorded at
    // their new place.
    if (_areaTransform) _areaTransform->SetPosition(position);
    const int n = int(waves.size());
    _startPosition.assign(size_t(n), Vector3(0.f));
    for (int i = 0; i < n; ++i)
        if (waves[size_t(i)]) _startPosition[size_t(i)] = waves[size_t(i)]->transform()->position();
    _dueIn.assign(size_t(n), -1.f);
    _links.assign(size_t(n), 0);
    if (n == 0) return;

    _order.resize(size_t(n));
    for (int i = 0; i < n; ++i) _order[size_t(i)] = i;
    // Shuffles positions 1 to n - 1 only, so wave 0 stays first, as the PlayWave(0) below expects.
    for (int i = n - 1; i > 1; --i) std::swap(_order[size_t(i)], _order[size_t(Random::Range(1, i + 1))]);
    // Link i starts wave _order[i + 1] (wave 0 after the last) when wave _order[i] starts.
    _delays.resize(size_t(n));
    Ref<WavesAnimation> self(this);
    for (int i = 0; i < n; ++i) {
        const int from = _order[size_t(i)];
        // With the order 0, 2, 1 the links run 0 to 2, 2 to 1 and, by the modulo, 1 back to 0.
        const int to = _order[size_t((i + 1) % n)];
        const float delay = Random::Range(minSpeedRate, maxSpeedRate);
        _delays[size_t(i)] = delay;
        if (!waves[size_t(from)]) continue;
        _links[size_t(from)] = waves[size_t(from)]->OnStart.AddListener([self, to, delay] {
            if (self) self->Due(to, delay);
        });
    }
    _isPlaying = true;
    PlayWave(0);
}

void WavesAnimation::Due(int id, float delay) {
    if (id >= 0 && id < int(_dueIn.size())) _dueIn[size_t(id)] = delay;
}

void WavesAnimation::Update() {
    // Scaled time: a stopped clock holds every pending wave.
    const float dt = Time::deltaTime;
    if (dt <= 0.f) return;
    for (size_t i = 0; i < _dueIn.size(); ++i) {
        if (_dueIn[i] < 0.f) continue;
        _dueIn[i] -= dt;
        if (_dueIn[i] <= 0.f) {
            // Cleared before playing, because the start can call Due, and with a single wave that
            // writes this same entry.
            _dueIn[i] = -1.f;
            PlayWave(int(i));
        }
    }
}

void WavesAnimation::PlayWave(int id) {
    if (id < 0 || id >= int(waves.size()) || id >= int(_startPosition.size()) || !waves[size_t(id)]) return;
    waves[size_t(id)]->PlayAtPosition(_startPosition[size_t(id)]);
}

// Leaves _dueIn alone: pending waves still play but, with their links removed, arm nothing after
// them.
void WavesAnimation::Stop() {
    for (size_t i = 0; i < _links.size() && i < waves.size(); ++i)
        if (_links[i] && waves[i]) waves[i]->OnStart.RemoveListener(_links[i]);
    _links.assign(_links.size(), 0);
    _isPlaying = false;
}

}  // namespace veka
