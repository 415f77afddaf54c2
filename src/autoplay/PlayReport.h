#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace veka {

/// What one run or one mission of it did: where, how it ended, its score and hits, and what it cost.
struct PlayReport {
    /// The scene the mission was played in (a `Level` name, or "practice").
    std::string level;
    std::string mode;
    std::optional<uint32_t> character;
    std::optional<uint32_t> missionId;
    /// The competition of the mission (a `MissionType` name), empty when none.
    std::string competition;
    /// "WIN", "LOSE", "TIMEOUT", or "none" when no mission ended.
    std::string ending = "none";
    int32_t score = 0;
    int32_t maxScore = 0;
    std::vector<std::pair<std::string, int32_t>> components;
    /// The result's grade, or "none".
    std::string grade = "none";
    int64_t hits = 0;
    int64_t minorHits = 0;
    int64_t misses = 0;
    int64_t throws = 0;
    double gameSeconds = 0.0;
    /// Percent of full speed the mission was played at.
    int32_t pace = 100;
    int64_t frames = 0;
    double wallMs = 0.0;
    int64_t peakRssKb = 0;
    /// The active scene when the run ended.
    std::string scene;

    nlohmann::ordered_json ToJson() const;
    /// Writes `json` to `path` atomically; false and `error` when it could not be written.
    static bool Write(const std::string& path, const nlohmann::ordered_json& json, std::string& error);
};

}  // namespace veka
