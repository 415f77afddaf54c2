/*
 * Holds one process-wide table of int, float or text values, filled from the preferences file on
 * first use and written back by Save. Getters, setters and deletes go through Table(), which loads
 * when the flag is down, so no start-up call is needed. Changes live in memory until Save; Reload
 * lowers the flag and drops those not yet saved. Trouble while reading gives a warning and an
 * empty table or a skipped entry, and callers then get their default values.
 */
#include "platform/services/Preferences.h"

#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/services/AtomicFile.h"
#include "platform/services/Log.h"
#include "platform/services/StoragePaths.h"

namespace veka {

namespace {
bool g_loaded = false;

// Compares as double, which holds the limits of both int and float exactly. NaN fails both
// comparisons and so counts as out of range.
template <class T>
bool InRange(double v) { return v >= double(std::numeric_limits<T>::lowest()) && v <= double(std::numeric_limits<T>::max()); }

std::map<std::string, std::variant<int, float, std::string>> g_table;

void LoadFile() {
    // Raised before reading, so a file that fails to load is tried and logged once, not at every
    // access; only Reload lowers it again.
    g_loaded = true;
    g_table.clear();
    const std::string path = Preferences::FilePath();
    auto text = AtomicFile::Read(path);
    if (!text) {
        std::error_code ec;
        // symlink_status looks at the link itself, so a link whose target is gone counts as
        // present and takes the path below, not the silent one.
        if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found) return;  // no file yet
        // There but unreadable: set it aside, or the next save would replace it.
        std::filesystem::rename(path, path + ".damaged", ec);
        Log::Warning("preferences: " + path + " cannot be read and reads as empty" +
                     (ec ? std::string() : " (kept as " + path + ".damaged)"));
        return;
    }
    try {
        const auto doc = nlohmann::json::parse(*text);
        if (!doc.is_object()) throw std::runtime_error("not an object");
        for (const auto& [key, value] : doc.items()) {
            // The order of the tests matters: an integer such as 3000000000 fails the int range,
            // is not a float, and so falls to the out-of-range warning instead of being wrapped.
            if (value.is_number_integer() && InRange<int>(value.get<double>())) g_table[key] = value.get<int>();
            else if (value.is_number_float() && InRange<float>(value.get<double>())) g_table[key] = value.get<float>();
            else if (value.is_number()) Log::Warning("preferences: ignoring \"" + key + "\" in " + path + " (out of range)");
            else if (value.is_string()) g_table[key] = value.get<std::string>();
            else Log::Warning("preferences: ignoring \"" + key + "\" in " + path + " (not a number or text)");
        }
    } catch (const std::exception& e) {
        // Entries taken before the exception go too, so a damaged file never leaves a half-filled
        // table.
        g_table.clear();
        // Keep the damaged copy beside it: the next save replaces the file.
        const bool kept = AtomicFile::SetAside(path, path + ".damaged");
        Log::Warning("preferences: " + path + " is damaged and reads as empty (" + e.what() + ")" +
                     (kept ? " (kept as " + path + ".damaged)" : ""));
    }
}
}  // namespace

std::map<std::string, Preferences::Value>& Preferences::Table() {
    if (!g_loaded) LoadFile();
    return g_table;
}

std::string Preferences::FilePath() { return StoragePaths::ConfigDir() + "/prefs.json"; }

void Preferences::Reload() {
    g_loaded = false;
    g_table.clear();
}

// A stored float is cut toward zero (2.9 gives 2) and clamped when int cannot hold it (3e9 gives
// the largest int). Text under the key gives the default.
int Preferences::GetInt(const std::string& key, int defaultValue) {
    auto& t = Table();
    auto it = t.find(key);
    if (it == t.end()) return defaultValue;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    if (auto* f = std::get_if<float>(&it->second))
        return InRange<int>(*f) ? int(*f) : (*f > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min());
    return defaultValue;
}

// Table() loads the file before the change, so a later Save keeps the other stored keys. The new
// value replaces the old one even when its type differs.
void Preferences::SetInt(const std::string& key, int value) { Table()[key] = value; }

float Preferences::GetFloat(const std::string& key, float defaultValue) {
    auto& t = Table();
    auto it = t.find(key);
    if (it == t.end()) return defaultValue;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    // Integers beyond 2^24 may be rounded: 16777217 comes back as 16777216.
    if (auto* v = std::get_if<int>(&it->second)) return float(*v);
    return defaultValue;
}

void Preferences::SetFloat(const std::string& key, float value) { Table()[key] = value; }

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    auto& t = Table();
    auto it = t.find(key);
    if (it == t.end()) return defaultValue;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return defaultValue;
}

void Preferences::SetString(const std::string& key, const std::string& value) { Table()[key] = value; }

bool Preferences::HasKey(const std::string& key) { return Table().count(key) > 0; }

void Preferences::DeleteKey(const std::string& key) { Table().erase(key); }

void Preferences::DeleteAll() { Table().clear(); }

bool Preferences::Save() {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : Table())
        std::visit([&doc, &name = key](const auto& v) { doc[name] = v; }, value);
    const std::string dir = StoragePaths::ConfigDir();
    std::string error;
    // The folder must be ready before the write is tried; either step may fill the error text used
    // in the log line. A failure leaves the table as it is, so Save can be called again.
    if (AtomicFile::EnsurePrivateFolder(dir, &error) != AtomicFile::FolderState::Ready ||
        !AtomicFile::Write(FilePath(), doc.dump(2) + "\n", &error)) {
        Log::Error("preferences: cannot write " + FilePath() + (error.empty() ? "" : " (" + error + ")"));
        return false;
    }
    return true;
}

}  // namespace veka
