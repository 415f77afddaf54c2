#pragma once
#include <map>
#include <string>
#include <variant>

namespace veka {

/// Stored preferences: values by key, kept in `prefs.json` of the config folder and written on `Save`.
/// A damaged or unreadable file reads as empty (and is logged); it is replaced at the next `Save`.
class Preferences {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Writes the file atomically; false (and a log line) when it could not be written.
    static bool Save();

    /// The file in use (under the config folder).
    static std::string FilePath();
    /// Drops what is in memory so that the next access reads the file again.
    static void Reload();

private:
    using Value = std::variant<int, float, std::string>;
    static std::map<std::string, Value>& Table();
};

}  // namespace veka
