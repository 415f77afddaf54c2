/*
 * Reads the shared theme file into tables by name and answers lookups in them. `Parse` works in
 * order of dependence: the palette with its colour-vision swaps, the text factor and the fonts
 * come first, because text styles are built from them and button styles from all of these. Colours
 * and fonts are copied into the styles, so a later change to a table would not reach them.
 * `Current` keeps one parsed theme per engine until `Forget` drops it.
 */
#include "kit/Theme.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include <nlohmann/json.hpp>

#include "platform/core/PerEngine.h"

namespace veka {

namespace {

// Empty until `Current` fills it, and again after `Forget`.
PerEngine<std::shared_ptr<const Theme>> current;

// Returns a reference into the table, valid as long as the theme that owns it. An unknown name
// fails with the known ones listed in the map's sorted order, such as "ink, white".
template <class T>
const T& Named(const std::map<std::string, T>& table, const ContentNode& name, const char* what) {
    const std::string key = name.String();
    auto it = table.find(key);
    if (it == table.end()) {
        std::string list;
        for (const auto& entry : table) list += (list.empty() ? "" : ", ") + entry.first;
        name.Fail(std::string("the name of a theme ") + what + ": one of " + list + " (found " + ContentNode::Quote(key) + ")");
    }
    return it->second;
}

Vector2 Pair(const ContentNode& node) {
    if (node.size() != 2) node.Fail("two numbers");
    return {node[0].Float(), node[1].Float()};
}

}  // namespace

Color Theme::ParseColour(const ContentNode& node) {
    const std::string text = node.String();
    unsigned r = 0, g = 0, b = 0, a = 255;
    int used = 0;
    // The length, the count of numbers and `used` are all needed, because `%2x` is content with
    // one digit. "#ff800g" has 7 characters and yields three numbers, but reading stops after 6,
    // so it is refused. "#ff8000" gives 255, 128, 0 and keeps alpha at 255.
    const bool ok = (text.size() == 7 && std::sscanf(text.c_str(), "#%2x%2x%2x%n", &r, &g, &b, &used) == 3 && used == 7) ||
                    (text.size() == 9 && std::sscanf(text.c_str(), "#%2x%2x%2x%2x%n", &r, &g, &b, &a, &used) == 4 &&
                     used == 9);
    if (!ok) node.Fail("a colour written #rrggbb or #rrggbbaa");
    return {float(r) / 255.f, float(g) / 255.f, float(b) / 255.f, float(a) / 255.f};
}

Theme::Look Theme::Look::Stored() { return {AccessibilitySettings::colourVision(), AccessibilitySettings::textSize()}; }

Theme Theme::Parse(const ContentFile& file) { return Parse(file, Look()); }

Theme Theme::Parse(const ContentFile& file, const Look& look) {
    const ContentNode root = file.root();
    Theme theme;
    const ContentNode palette = root["palette"];
    if (!palette.json().is_object()) palette.Fail("an object of colours");
    for (const auto& [name, value] : palette.json().items()) theme.palette_[name] = ParseColour(palette[name]);
    // The signal colours a colour-vision setting replaces, each section checked whichever is in use.
    static constexpr const char* kVisions[] = {"", "redGreen", "blueYellow"};
    // The index is compared with the enum value, so the names must keep the order of
    // `ColourVision`. Index 0 has no section and is skipped.
    for (size_t v = 1; v < std::size(kVisions) && root.Has("colourVision"); ++v) {
        const ContentNode swap = root["colourVision"][kVisions[v]];
        if (!swap.json().is_object()) swap.Fail("an object of colours");
        for (const auto& [name, value] : swap.json().items()) {
            // A swap may only replace a colour that exists, so a misspelt name fails instead of
            // adding an entry nobody uses.
            if (!palette.Has(name)) swap[name].Fail("a colour of the palette");
            const Color colour = ParseColour(swap[name]);
            if (v == size_t(look.colourVision)) theme.palette_[name] = colour;
        }
    }
    static constexpr const char* kSizes[] = {"small", "normal", "large"};
    if (root.Has("textScales")) {
        // Each factor is checked, not just the one in use, so a bad value shows under any setting.
        // The names follow the order of `TextSize`.
        for (size_t t = 0; t < std::size(kSizes); ++t) {
            const ContentNode factor = root["textScales"][kSizes[t]];
            const float value = factor.Float();
            if (value < 0.5f || value > 2.f) factor.Fail("a factor from 0.5 to 2");
            if (t == size_t(look.textSize)) theme.textScale = value;
        }
    }
    // Checks for names that are looked up without a node. The string overloads use `at`, which
    // would throw a bare `out_of_range` that says nothing about the file.
    auto require = [&root](const auto& table, const char* section, std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (!table.count(name)) root[section].Fail(std::string("an entry \"") + name + "\"");
    };
    require(theme.palette_, "palette", {"white", "ink"});
    const ContentNode fonts = root["fonts"];
    if (!fonts.json().is_object()) fonts.Fail("an object of font paths");
    for (const auto& [name, value] : fonts.json().items()) theme.fonts_[name] = fonts[name].String();
    require(theme.fonts_, "fonts", {"body"});
    // A style is a size in the body face, or a size with a face and an outline.
    const ContentNode sizes = root["textSizes"];
    if (!sizes.json().is_object()) sizes.Fail("an object of text styles");
    for (const auto& [name, value] : sizes.json().items()) {
        const ContentNode entry = sizes[name];
        TextStyle style;
        // Relies on the check for "body" above, so the fonts have to be read before the sizes.
        style.font = theme.Font("body");
        if (entry.json().is_number()) {
            style.size = entry.Int(6, 400);
        } else {
            if (!entry.json().is_object()) entry.Fail("a size, or an object with a size, a font and a stroke");
            style.size = entry["size"].Int(6, 400);
            if (entry.Has("font")) style.font = theme.Font(entry["font"]);
            if (entry.Has("stroke")) {
                style.stroke = theme.Colour(entry["stroke"]);
                style.strokeWidth = entry["strokeWidth"].Float();
                // Measured against the size as written, before scaling: a size of 40 allows an
                // outline of up to 10.
                if (style.strokeWidth <= 0.f || style.strokeWidth > float(style.size) / 4.f)
                    entry["strokeWidth"].Fail("a width above 0 and at most a quarter of the size");
            }
        }
        // Rounds to the nearest whole size and never goes below 6: 30 at 1.25 gives 38, while 6 at
        // 0.5 would give 3 and stays 6. The outline takes the same factor, so it keeps its
        // proportion to the text.
        style.size = std::max(6, int(float(style.size) * theme.textScale + 0.5f));
        style.strokeWidth *= theme.textScale;
        theme.textStyles_[name] = style;
    }
    require(theme.textStyles_, "textSizes", {"body"});

    const ContentNode buttons = root["buttonStyles"];
    if (!buttons.json().is_object()) buttons.Fail("an object of button styles");
    for (const auto& [name, value] : buttons.json().items()) {
        const ContentNode b = buttons[name];
        ButtonStyle style;
        style.size = Pair(b["size"]);
        style.color = theme.Colour(b["color"]);
        style.sprite = b.String("sprite", "");
        style.label = theme.Colour(b["label"]);
        // A copy of the shared style, so the font set on the next line changes this button alone.
        style.text = theme.Text(b["textSize"]);
        if (b.Has("font")) style.text.font = theme.Font(b["font"]);
        if (b.Has("labelInset")) {
            const ContentNode inset = b["labelInset"];
            if (!inset.json().is_array() || inset.size() != 4) inset.Fail("four numbers: left, bottom, right, top");
            style.labelInset = {inset[0].Float(), inset[1].Float(), inset[2].Float(), inset[3].Float()};
        }
        style.iconSize = b.Float("iconSize", 0.f);
        style.caption = b.Bool("caption", true);
        if (b.Has("box")) style.box = b["box"].Float();
        style.boxSprite = b.String("boxSprite", "");
        // Falls back to the label's colour, so the label must be read first.
        style.mark = b.Has("mark") ? theme.Colour(b["mark"]) : style.label;
        style.markSprite = b.String("markSprite", "");
        theme.buttons_[name] = style;
    }
    require(theme.buttons_, "buttonStyles", {"primary", "toggle"});

    // Without this section the defaults of 1920 by 1080 and 0.5 stand. The size must be positive
    // on both axes.
    if (root.Has("canvas")) {
        const ContentNode canvas = root["canvas"];
        theme.referenceResolution = Pair(canvas["referenceResolution"]);
        theme.matchWidthOrHeight = canvas["matchWidthOrHeight"].Float();
        if (theme.referenceResolution.x <= 0 || theme.referenceResolution.y <= 0)
            canvas["referenceResolution"].Fail("two positive numbers");
    }
    return theme;
}

// The slot is filled only after `Parse` has succeeded, so a damaged file leaves it empty and the
// next call reads again. The reference returned ends with `Forget`; fetch it anew rather than
// keeping it.
const Theme& Theme::Current() {
    auto& theme = current.value();
    if (!theme) theme = std::make_shared<const Theme>(Parse(ContentFile::Load("ui/theme.json"), Look::Stored()));
    return *theme;
}

// Destroys the theme held, and with it the styles and font names handed out by reference.
void Theme::Forget() { current.value().reset(); }

Color Theme::Colour(const ContentNode& name) const { return Named(palette_, name, "colour"); }
const TextStyle& Theme::Text(const ContentNode& name) const { return Named(textStyles_, name, "text style"); }
const std::string& Theme::Font(const ContentNode& name) const { return Named(fonts_, name, "font"); }
const ButtonStyle& Theme::Button(const ContentNode& name) const { return Named(buttons_, name, "button style"); }

}  // namespace veka
