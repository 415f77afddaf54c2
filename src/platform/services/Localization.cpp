/*
 * Holds one term table per language and looks texts up in the current one. LoadLanguages reads the
 * JSON files in a fixed order and passes each to LoadLanguage; if the default language is not
 * among them, UseFallbackLanguage picks another. GetTranslation finds a term, ApplyParameters
 * fills its placeholders, and BuildText lets hooks edit the text in between. All of it shares the
 * static state below.
 */
#include "platform/services/Localization.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/services/AtomicFile.h"
#include "platform/services/Log.h"
#include "platform/services/StoragePaths.h"

namespace veka {

namespace {
std::map<std::string, std::map<std::string, std::string>> g_tables;
// In load order, which decides the fallback language.
std::vector<std::string> g_languages;
// Empty when no language is selected; lookups then find no table.
std::string g_current;
std::string g_building;
}  // namespace

bool Localization::LoadLanguage(const std::string& code, const std::string& jsonText, const std::string& source) {
    // Filled aside, so a bad term rejects the whole file and leaves a table loaded earlier under
    // this code intact.
    std::map<std::string, std::string> table;
    try {
        const auto doc = nlohmann::json::parse(jsonText);
        if (!doc.is_object()) throw std::runtime_error("expected an object of terms");
        for (const auto& [term, text] : doc.items()) {
            if (!text.is_string()) throw std::runtime_error("\"" + term + "\": expected a text");
            table[term] = text.get<std::string>();
        }
    } catch (const std::exception& e) {
        Log::Error("localisation: " + source + " skipped (" + e.what() + ")");
        return false;
    }
    // Loading a code again replaces its table, while its place in g_languages stays the same.
    g_tables[code] = std::move(table);
    if (std::find(g_languages.begin(), g_languages.end(), code) == g_languages.end()) g_languages.push_back(code);
    // The first language loaded becomes current, without a languageChanged event.
    if (g_current.empty()) g_current = code;
    return true;
}

int Localization::LoadLanguages() {
    namespace fs = std::filesystem;
    const std::string dir = StoragePaths::DataPath("i18n");
    std::vector<fs::path> files;
    std::error_code ec;
    // If the folder cannot be opened, the iterator starts at its end and no file is found.
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // English first, then the others by code, so the order does not depend on the file system.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        const bool ae = a.stem() == "en", be = b.stem() == "en";
        // Files de, en and fr load as en, de, fr.
        return ae != be ? ae : a.stem() < b.stem();
    });
    int loaded = 0;
    for (const auto& f : files) {
        auto text = AtomicFile::Read(f.string());
        if (!text) Log::Error("localisation: data/i18n/" + f.filename().string() + " skipped (cannot be read)");
        else if (LoadLanguage(f.stem().string(), *text, "data/i18n/" + f.filename().string())) ++loaded;
    }
    if (loaded == 0) Log::Warning("localisation: no term table in " + dir);
    else if (!g_tables.count(kDefaultLanguage)) UseFallbackLanguage();
    return loaded;
}

void Localization::UseFallbackLanguage() {
    // Complete: holding every term that some table holds.
    std::map<std::string, int> holders;
    // The size of holders is the number of distinct terms over all tables. A table cannot hold a
    // term outside that set, so equal size means complete: with de {a, b} and fr {a} the size is 2
    // and de qualifies.
    for (const auto& [code, table] : g_tables)
        for (const auto& entry : table) ++holders[entry.first];
    std::string chosen;
    for (const std::string& code : g_languages)
        if (g_tables[code].size() == holders.size()) {
            chosen = code;
            break;
        }
    const std::string missing = std::string("localisation: no \"") + kDefaultLanguage + "\" terms (data/i18n/" +
                                kDefaultLanguage + ".json missing or skipped); ";
    if (chosen.empty()) Log::Warning(missing + "no language holds every term, showing the terms' own keys");
    else Log::Warning(missing + "playing in \"" + chosen + "\", the first complete language");
    // Left empty when no table is complete, which makes GetTranslation return the keys.
    g_current = chosen;
}

std::string Localization::GetTranslation(const std::string& term) {
    auto t = g_tables.find(g_current);
    // No selected table gives back the key itself, but a term missing from the selected table
    // gives an empty text, as does having no tables at all.
    if (t == g_tables.end()) return g_tables.empty() ? std::string() : term;
    auto it = t->second.find(term);
    return it == t->second.end() ? std::string() : it->second;
}

std::string Localization::GetTranslation(const std::string& term, const LocalizationParams& params) {
    return ApplyParameters(GetTranslation(term), params);
}

std::string Localization::ApplyParameters(std::string text, const LocalizationParams& params) {
    size_t pos = 0;
    while ((pos = text.find("{[", pos)) != std::string::npos) {
        const size_t end = text.find("]}", pos + 2);
        if (end == std::string::npos) break;
        // In "Hit {[N]} foes" pos is 4 and end is 7, so the name is the one character at 6. With N
        // as "3", five characters are replaced and the search goes on at 5.
        auto it = params.find(text.substr(pos + 2, end - pos - 2));
        if (it == params.end()) {
            // An unknown placeholder stays in the text as written.
            pos = end + 2;
            continue;
        }
        text.replace(pos, end + 2 - pos, it->second);
        // Skips the inserted value: a value containing its own placeholder would otherwise be
        // expanded forever.
        pos += it->second.size();
    }
    return text;
}

bool Localization::HasTerm(const std::string& term) {
    auto t = g_tables.find(g_current);
    // Tells a term with an empty text from a missing one, which GetTranslation cannot.
    return t != g_tables.end() && t->second.count(term) > 0;
}

std::string Localization::BuildText(const std::string& term, const LocalizationParams& params, const Event<>& hooks) {
    // A hook may itself call BuildText, so the outer text is set aside here and put back at the
    // end.
    std::string saved = std::move(g_building);
    g_building = GetTranslation(term);
    hooks.Invoke();
    // Parameters come after the hooks, so placeholders that a hook adds are filled as well.
    std::string text = ApplyParameters(std::move(g_building), params);
    g_building = std::move(saved);
    return text;
}

// Hooks change the text through this reference while BuildText runs.
std::string& Localization::textBeingBuilt() { return g_building; }

const std::vector<std::string>& Localization::EnabledLanguages() { return g_languages; }

const std::string& Localization::CurrentLanguage() { return g_current; }

bool Localization::SetCurrentLanguage(const std::string& code) {
    if (!g_tables.count(code)) return false;
    if (g_current != code) {
        // Set before the event, so listeners that fetch texts get the new language. Selecting the
        // current language again raises no event.
        g_current = code;
        languageChanged.Invoke();
    }
    return true;
}

void Localization::Clear() {
    g_tables.clear();
    g_languages.clear();
    // With no current language, the next one loaded is selected again.
    g_current.clear();
    g_building.clear();
}

}  // namespace veka
