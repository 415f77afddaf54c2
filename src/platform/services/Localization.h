#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/events/Event.h"

namespace veka {

/// Named parameters of a localised text: "{[Name]}" in a translation is replaced by the value of "Name".
using LocalizationParams = std::map<std::string, std::string>;

/// The localisation service: term tables per language from `data/i18n/<lang>.json`.
class Localization {
public:
    /// The language played when none is chosen.
    static constexpr const char* kDefaultLanguage = "en";
    /// Reads every `data/i18n/*.json`; a damaged table is logged and skipped. Plays the default language;
    /// without it (said in the log), the first complete language, else the terms' own keys. Returns the
    /// number of tables read.
    static int LoadLanguages();
    /// Replaces (or adds) one language's table, from the JSON text of a term file.
    static bool LoadLanguage(const std::string& code, const std::string& jsonText, const std::string& source);

    /// The translation of `term` in the current language, or an empty text when there is none; the term
    /// itself when tables exist but no language is current.
    static std::string GetTranslation(const std::string& term);
    static std::string GetTranslation(const std::string& term, const LocalizationParams& params);
    /// Replaces every "{[Name]}" of `text` with its parameter; unknown names stay as they are.
    static std::string ApplyParameters(std::string text, const LocalizationParams& params);
    static bool HasTerm(const std::string& term);

    /// Builds a text: translation, then `hooks` (which may read and change `textBeingBuilt()`),
    /// then the parameters.
    static std::string BuildText(const std::string& term, const LocalizationParams& params, const Event<>& hooks);
    /// The text a hook is building; empty outside `BuildText`.
    static std::string& textBeingBuilt();

    /// Language codes with a table, in load order ("en" first when present).
    static const std::vector<std::string>& EnabledLanguages();
    static const std::string& CurrentLanguage();
    /// Switches language and raises `languageChanged`; false for a language without a table.
    static bool SetCurrentLanguage(const std::string& code);
    static inline Event<> languageChanged;

    /// Drops every table (tests).
    static void Clear();

private:
    static void UseFallbackLanguage();
};

}  // namespace veka
