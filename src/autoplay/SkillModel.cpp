#include "autoplay/SkillModel.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Screen.h"

namespace veka {

namespace {
// Tuning of a player from the worst (skill 0) to the best (skill 1).
constexpr float kReactionWorst = 1.1f, kReactionBest = 0.18f;
constexpr float kAimWorst = 0.16f, kAimBest = 0.004f;  // fractions of the screen height
constexpr float kTimingWorst = 0.15f, kTimingBest = 0.015f;  // standard deviation, seconds
constexpr float kGestureWorst = 0.3f, kGestureBest = 0.1f;
constexpr float kJitter = 0.2f;

float Lerp(float worst, float best, float skill) { return worst + (best - worst) * skill; }
}  // namespace

uint64_t AutoplayRandom::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float AutoplayRandom::Uniform() { return float(Next() >> 40) / float(1u << 24); }

float AutoplayRandom::Normal() {
    const float u = std::max(Uniform(), 1e-7f), v = Uniform();
    return std::sqrt(-2.f * std::log(u)) * std::cos(6.2831853f * v);
}

SkillModel::SkillModel(float skill) : skill_(std::clamp(skill, 0.f, 1.f)) {}

float SkillModel::ReactionSeconds(AutoplayRandom& random) const {
    return Lerp(kReactionWorst, kReactionBest, skill_) * (1.f + kJitter * (2.f * random.Uniform() - 1.f));
}

float SkillModel::MeanReactionSeconds() const { return Lerp(kReactionWorst, kReactionBest, skill_); }

float SkillModel::AimErrorPixels() const {
    // A hand steadies quickly with practice, then slowly: halfway, the aim is already a quarter as wild.
    const float unsteady = (1.f - skill_) * (1.f - skill_);
    return (kAimBest + (kAimWorst - kAimBest) * unsteady) * float(Screen::height);
}

float SkillModel::TimingErrorSeconds(AutoplayRandom& random) const {
    return Lerp(kTimingWorst, kTimingBest, skill_) * random.Normal();
}

float SkillModel::GestureSeconds() const { return Lerp(kGestureWorst, kGestureBest, skill_); }

Vector2 SkillModel::Miss(Vector2 aim, AutoplayRandom& random, float scale) const {
    const float sigma = AimErrorPixels() * scale;
    return aim + Vector2(random.Normal(), random.Normal()) * sigma;
}

}  // namespace veka
