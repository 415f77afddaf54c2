#pragma once
#include <cstdint>

namespace veka {

/// The engine's clock, as game code reads it. Written by `Engine::Frame`.
struct Time {
    /// Scaled seconds of this frame (the fixed step while `FixedUpdate` runs).
    static inline float deltaTime = 0.f;
    static inline float unscaledDeltaTime = 0.f;
    static inline float timeScale = 1.f;
    /// The player's chosen pace, applied on top of `timeScale` (which pause and slow motion own).
    static inline float paceScale = 1.f;
    static inline float fixedDeltaTime = 0.02f;
    /// Longest frame the game clock accepts; a longer hitch is cut to this.
    static inline float maximumDeltaTime = 1.f / 3.f;
    /// Scaled seconds since the engine started.
    static inline double time = 0.0;
    /// Real seconds since the engine started (frozen neither by pause nor slow motion).
    static inline double unscaledTime = 0.0;
    static inline double realtimeSinceStartup = 0.0;
    static inline double fixedTime = 0.0;
    static inline int64_t frameCount = 0;
    static inline bool inFixedTimeStep = false;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0.f;
        timeScale = 1.f;
        paceScale = 1.f;
        fixedDeltaTime = 0.02f;
        maximumDeltaTime = 1.f / 3.f;
        time = unscaledTime = realtimeSinceStartup = fixedTime = 0.0;
        frameCount = 0;
        inFixedTimeStep = false;
    }
};

}  // namespace veka
