/*
 * Draws numbers from one shared 256-bit state, which Seed fills and NextBits advances. The other
 * draws are built on NextBits, so an extra call anywhere shifts the results of all later ones.
 */
#include "platform/services/Random.h"

#include <algorithm>
#include <cmath>

namespace veka {

namespace {
// splitmix64-seeded xoshiro256**: fast, and the same sequence on every platform.
uint64_t g_state[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull};

// k must lie in 1 to 63, since 0 would shift by the full 64 bits.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
    // The four words mix different counters, so they cannot all be zero, a state the generator
    // would never leave.
    for (auto& s : g_state) {
        seed += 0x9E3779B97F4A7C15ull;
        uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        s = z ^ (z >> 31);
    }
}

uint64_t Random::NextBits() {
    const uint64_t result = Rotl(g_state[1] * 5, 7) * 9;
    const uint64_t t = g_state[1] << 17;
    g_state[2] ^= g_state[0];
    g_state[3] ^= g_state[1];
    g_state[1] ^= g_state[2];
    g_state[0] ^= g_state[3];
    g_state[2] ^= t;
    g_state[3] = Rotl(g_state[3], 45);
    return result;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened because the span may exceed int. For Range(3, 7) the span is 4, and a draw of 10
    // gives 3 + 2 = 5.
    const uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(min));
    return int(int64_t(min) + int64_t(NextBits() % span));
}

float Random::value() { return float(NextBits() >> 40) / float((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Vector2 Random::insideUnitCircle() {
    const float angle = value() * 6.2831853f;
    // The square root spreads points evenly over the area; a plain radius would crowd the centre.
    const float r = std::sqrt(value());
    return {r * std::cos(angle), r * std::sin(angle)};
}

Vector3 Random::onUnitSphere() {
    const float z = Range(-1.f, 1.f);
    const float angle = value() * 6.2831853f;
    const float r = std::sqrt(std::max(0.f, 1.f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

}  // namespace veka
