#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace veka {

class ContentNode;

/// The throwing range's own values, from the "throwingRange" section of a level file (every value optional):
///
///     "throwingRange": {
///       "aimSurface": {"position": [0, 2, 26], "size": [90, 40, 0.1]},
///       "stands": [{"position": [-3, 0, 8], "upSeconds": 3, "downSeconds": 1.5, "delay": 0}],
///       "dummy": {"height": 1.6, "drop": 2.2, "moveSeconds": 0.25, "health": 2, "aidPixels": 170,
///                 "picture": "Pictures/Targets/range_dummy", "scale": 0.5, "reveal": [2, 4]},
///       "cover": {"picture": "Pictures/Scenery/range_board", "scale": 0.5},
///       "swipe": {"startSwipeLine": [1, 0.35], "endSwipeLine": [1, 1], "timeBetweenThrow": 0.4,
///                 "multiplyVelocity": 1, "maxSwipe": 3},
///       "blowgun": {"rangeBlowEnergy": [0.1, 0.3], "restSeconds": 1.5},
///       "power": {"reloadTime": 8, "playingTime": 5}
///     }
struct ThrowingRangeLayout {
    struct Stand {
        /// Where the stand's foot is.
        Vector3 position{0, 0, 10};
        float upSeconds = 3.f;
        float downSeconds = 1.5f;
        float delay = 0.f;
    };

    /// The invisible surface aim rays land on.
    Vector3 aimSurfacePosition{0, 2, 26};
    Vector3 aimSurfaceSize{90, 40, 0.1f};
    /// Three depths, staggered so that something always stands.
    std::vector<Stand> stands{{{-3.f, 0.f, 8.f}, 3.f, 1.5f, 0.f}, {{0.f, 0.f, 13.f}, 3.5f, 1.5f, 1.f}, {{3.f, 0.f, 18.f}, 4.f, 1.5f, 2.f}};
    /// Height of a standing dummy; how far it sinks when it drops.
    float dummyHeight = 1.6f;
    float drop = 2.2f;
    float moveSeconds = 0.25f;
    /// A head hit kills, a body hit takes 1, a legs hit nothing.
    float health = 2.f;
    /// The dummy's picture (feet to head over `dummyHeight` at `dummyScale`, for a 1.6-unit dummy) and the room
    /// above its stand's ground where it shows: a dropped dummy is out of sight behind its board.
    std::string dummyPicture = "Pictures/Targets/range_dummy";
    float dummyScale = 0.5f;
    Vector2 reveal{2.f, 4.f};
    /// The board in front of each stand, drawn at `coverScale`.
    std::string coverPicture = "Pictures/Scenery/range_board";
    float coverScale = 0.5f;
    /// On-screen size of the kunai's aiming aid around a head, reference pixels.
    float aidPixels = 170.f;
    Vector2 startSwipeLine{1.f, 0.35f};
    Vector2 endSwipeLine{1.f, 1.f};
    float timeBetweenThrow = 0.4f;
    float multiplyVelocity = 1.f;
    int maxSwipe = 3;
    Vector2 rangeBlowEnergy{0.1f, 0.3f};
    float restSeconds = 1.5f;
    float powerReloadTime = 8.f;
    float powerPlayingTime = 5.f;

    /// Throws `ContentError` on bad values.
    static ThrowingRangeLayout Read(const ContentNode& node);
    /// Most stands a range may have.
    static constexpr size_t kMaxStands = 16;
};

}  // namespace veka
