#pragma once
#include <map>
#include <memory>
#include <string>

#include "common/AccessibilitySettings.h"
#include "platform/core/Math.h"
#include "platform/services/ContentFile.h"

namespace veka {

/// How a text looks: its size (canvas units), its face and its outline.
struct TextStyle {
    int size = 40;
    /// A font path under `assets/` without extension.
    std::string font;
    Color stroke = Color::Clear();
    float strokeWidth = 0.f;
};

/// How a button (or a toggle) looks: its size, its picture or colour, its label's colour and style, where the
/// label sits on the picture, and the side of an icon beside the label.
struct ButtonStyle {
    Vector2 size{300, 100};
    Color color = Color::White();
    /// The picture behind the label ("" a plain rectangle of `color`).
    std::string sprite;
    Color label = Color::Black();
    TextStyle text;
    /// The label's box inside the button: left, bottom, right, top insets.
    Vector4 labelInset{0, 0, 0, 0};
    float iconSize = 0.f;
    /// False for a picture-only control: its term names it but draws no text over the picture.
    bool caption = true;
    /// Toggles: the check box's side, its picture, and the check mark's colour and picture.
    float box = 60.f;
    std::string boxSprite;
    Color mark = Color::Black();
    std::string markSprite;
};

/// The look every screen shares (`data/ui/theme.json`): a palette, faces, text styles and button styles by
/// name, and the canvas's reference resolution. Layouts name these; they hold no colour or size of their own.
class Theme {
public:
    /// The player's reading settings a theme is read for.
    struct Look {
        AccessibilitySettings::ColourVision colourVision = AccessibilitySettings::ColourVision::Off;
        AccessibilitySettings::TextSize textSize = AccessibilitySettings::TextSize::Normal;
        /// The stored settings.
        static Look Stored();
    };

    /// The file read for `look`: its colour-vision palette laid over the palette, its text sizes scaled.
    static Theme Parse(const ContentFile& file, const Look& look);
    /// The file read for the usual look.
    static Theme Parse(const ContentFile& file);
    /// The running game's theme for the stored settings, read once per engine; throws `ContentError` when
    /// the file is damaged.
    static const Theme& Current();
    /// Drops the theme read, so that the next use reads the file again (after an edit or a setting changed).
    static void Forget();

    // Each takes a node naming an entry and fails at that node when the theme has none.
    Color Colour(const ContentNode& name) const;
    const TextStyle& Text(const ContentNode& name) const;
    const std::string& Font(const ContentNode& name) const;
    const ButtonStyle& Button(const ContentNode& name) const;

    /// Defaults for an element that names none.
    Color Colour(const std::string& name) const { return palette_.at(name); }
    const TextStyle& Text(const std::string& name) const { return textStyles_.at(name); }
    const std::string& Font(const std::string& name) const { return fonts_.at(name); }
    const ButtonStyle& Button(const std::string& name) const { return buttons_.at(name); }

    /// The factor the text sizes were scaled by.
    float textScale = 1.f;
    Vector2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;

    /// A colour written "#rrggbb" or "#rrggbbaa".
    static Color ParseColour(const ContentNode& node);

private:
    std::map<std::string, Color> palette_;
    std::map<std::string, std::string> fonts_;
    std::map<std::string, TextStyle> textStyles_;
    std::map<std::string, ButtonStyle> buttons_;
};

}  // namespace veka
