#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace veka {

/// Steps through the localisation service's enabled languages (the options screen's two arrows); the
/// choice is stored and applied again at the next launch.
class LanguageManager : public Component {
public:
    /// The stored preference holding the chosen language code.
    static constexpr const char* kPreference = "Language";

    std::vector<std::string> _languages;
    /// Position of the current language in `_languages`, or -1.
    int _index = -1;

    LanguageManager() { DisableFrameHooks(); }

    void Start() override;

    void NextLanguage();
    void PrevLanguage();

    /// Reads the enabled languages and finds the current one.
    void Init();
    /// At start-up: switches to the stored language when it has a table; false otherwise.
    static bool ApplyStoredLanguage();

private:
    void Select(int index);
};

}  // namespace veka
