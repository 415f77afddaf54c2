/*
 * Moves an index through the enabled languages, wrapping at both ends, and switches to and stores
 * the language it lands on. `Init` has to fill the list first; with an empty list both steps do
 * nothing.
 */
#include "services/LanguageManager.h"

#include <algorithm>

#include "platform/services/Localization.h"
#include "platform/services/Preferences.h"

namespace veka {

void LanguageManager::Start() { Init(); }

void LanguageManager::Init() {
    _languages = Localization::EnabledLanguages();
    const auto it = std::find(_languages.begin(), _languages.end(), Localization::CurrentLanguage());
    _index = it == _languages.end() ? -1 : int(it - _languages.begin());
}

void LanguageManager::NextLanguage() {
    if (_languages.empty()) return;
    Select(_index < 0 ? 0 : (_index + 1) % int(_languages.size()));
}

void LanguageManager::PrevLanguage() {
    if (_languages.empty()) return;
    // With three languages, 0 gives -1 and wraps to 2. An unlisted current language, index -1,
    // gives -2 and also lands on 2.
    const int index = _index % int(_languages.size()) - 1;
    Select(index < 0 ? int(_languages.size()) - 1 : index);
}

void LanguageManager::Select(int index) {
    _index = index;
    const std::string& code = _languages[size_t(index)];
    // A refused code is not stored, so the previous preference stays.
    if (!Localization::SetCurrentLanguage(code)) return;
    Preferences::SetString(kPreference, code);
    Preferences::Save();
}

bool LanguageManager::ApplyStoredLanguage() {
    if (!Preferences::HasKey(kPreference)) return false;
    return Localization::SetCurrentLanguage(Preferences::GetString(kPreference));
}

}  // namespace veka
