#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/services/ContentFile.h"

namespace veka {

/// How a button (or a toggle) looks: its size, colours, label size and font.
struct ButtonStyle {
    Vector2 size{300, 100};
    Color color = Color::White();
    Color label = Color::Black();
    int textSize = 40;
    std::string font;
    /// Toggles: the check box's side and the check mark's colour.
    float box = 60.f;
    Color mark = Color::Black();
};

/// The look every screen shares (`data/ui/theme.json`): a palette, fonts, text sizes and button styles by
/// name, and the canvas's reference resolution. Layouts name these; they hold no colour or size of their own.
class Theme {
public:
    static Theme Parse(const ContentFile& file);
    /// The running game's theme, read once per engine; throws `ContentError` when the file is damaged.
    static const Theme& Current();
    /// Drops the theme read, so that the next use reads the file again.
    static void Forget();

    // Each takes a node naming an entry and fails at that node when the theme has none.
    Color Colour(const ContentNode& name) const;
    int TextSize(const ContentNode& name) const;
    const std::string& Font(const ContentNode& name) const;
    const ButtonStyle& Button(const ContentNode& name) const;

    /// Defaults for an element that names none.
    Color Colour(const std::string& name) const { return palette_.at(name); }
    int TextSize(const std::string& name) const { return textSizes_.at(name); }
    const std::string& Font(const std::string& name) const { return fonts_.at(name); }
    const ButtonStyle& Button(const std::string& name) const { return buttons_.at(name); }

    Vector2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;

    /// A colour written "#rrggbb" or "#rrggbbaa".
    static Color ParseColour(const ContentNode& node);

private:
    std::map<std::string, Color> palette_;
    std::map<std::string, std::string> fonts_;
    std::map<std::string, int> textSizes_;
    std::map<std::string, ButtonStyle> buttons_;
};

}  // namespace veka
