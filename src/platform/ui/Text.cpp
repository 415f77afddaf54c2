/*
 * Fills a label from its localisation term and, while enabled, again at each language change.
 */
#include "platform/ui/Text.h"

namespace veka {

void Text::SetTerm(const std::string& newTerm) {
    term = newTerm;
    OnLocalize();
}

void Text::SetParameterValue(const std::string& name, const std::string& value, bool localize) {
    params[name] = value;
    if (localize) OnLocalize();
}

void Text::OnLocalize() {
    if (term.empty()) return;
    text = Localization::BuildText(term, params, onLocalize);
}

void Text::OnEnable() {
    if (!languageListener_) {
        // The listener checks this reference, so a call after the label is gone does nothing.
        Ref<Text> self(this);
        languageListener_ = Localization::languageChanged.AddListener([self] {
            if (self) self->OnLocalize();
        });
    }
    // Catches up with a language change missed while disabled.
    OnLocalize();
}

void Text::OnDisable() {
    if (languageListener_) Localization::languageChanged.RemoveListener(languageListener_);
    languageListener_ = 0;
}

}  // namespace veka
