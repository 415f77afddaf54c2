#pragma once
#include <string>

#include "platform/events/Event.h"
#include "platform/services/Localization.h"
#include "platform/ui/Graphic.h"

namespace veka {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

/// A label. With a localisation `term` its text is built from the translation, the hooks and the
/// parameters, and rebuilt when the language changes.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// The face: a font under `assets/` by its path without extension ("fonts/Lato-Regular"); empty draws the
    /// fallback face.
    std::string font;
    /// An outline around the letters, `strokeWidth` canvas units wide (0: none).
    Color strokeColor = Color::Black();
    float strokeWidth = 0.f;

    /// Localisation: the term, its named parameters and hooks that may edit the text while it is built.
    std::string term;
    LocalizationParams params;
    Event<> onLocalize;

    void SetTerm(const std::string& newTerm);
    /// Sets a named parameter; with `localize` the text is rebuilt at once.
    void SetParameterValue(const std::string& name, const std::string& value, bool localize = true);
    /// Rebuilds the text from the term (nothing without a term).
    void OnLocalize();

    void OnEnable() override;
    void OnDisable() override;

private:
    ListenerId languageListener_ = 0;
};

}  // namespace veka
