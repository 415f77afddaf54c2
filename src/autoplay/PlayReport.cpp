/*
 * Turns a run's figures into JSON and saves JSON text to disk. The two steps are separate: Write
 * takes ready-made JSON, so a caller may combine several reports first.
 */
#include "autoplay/PlayReport.h"

#include "platform/services/AtomicFile.h"

namespace veka {

nlohmann::ordered_json PlayReport::ToJson() const {
    nlohmann::ordered_json j;
    j["level"] = level;
    j["mode"] = mode;
    // An absent value is written as null, so the key is present in every report.
    j["character"] = character ? nlohmann::ordered_json(*character) : nlohmann::ordered_json(nullptr);
    j["missionId"] = missionId ? nlohmann::ordered_json(*missionId) : nlohmann::ordered_json(nullptr);
    j["competition"] = competition.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(competition);
    j["ending"] = ending;
    j["score"] = score;
    j["maxScore"] = maxScore;
    // Starts as an object so that no components gives {} and not null; a repeated name keeps its
    // last value.
    auto parts = nlohmann::ordered_json::object();
    for (const auto& [name, value] : components) parts[name] = value;
    j["components"] = parts;
    j["grade"] = grade;
    j["hits"] = hits;
    j["minorHits"] = minorHits;
    j["misses"] = misses;
    j["throws"] = throws;
    j["gameSeconds"] = gameSeconds;
    j["pace"] = pace;
    j["frames"] = frames;
    j["wallMs"] = wallMs;
    j["peakRssKb"] = peakRssKb;
    j["scene"] = scene;
    return j;
}

bool PlayReport::Write(const std::string& path, const nlohmann::ordered_json& json, std::string& error) {
    std::string why;
    if (AtomicFile::Write(path, json.dump(2) + "\n", &why)) return true;
    // Set only on failure; success leaves the caller's string untouched.
    error = path + ": " + why;
    return false;
}

}  // namespace veka
