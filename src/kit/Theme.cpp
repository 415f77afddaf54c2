#include "kit/Theme.h"

#include <cstdio>

#include "platform/core/PerEngine.h"

namespace veka {

namespace {

PerEngine<std::shared_ptr<const Theme>> current;

template <class T>
const T& Named(const std::map<std::string, T>& table, const ContentNode& name, const char* what) {
    const std::string key = name.String();
    auto it = table.find(key);
    if (it == table.end()) {
        std::string list;
        for (const auto& entry : table) list += (list.empty() ? "" : ", ") + entry.first;
        name.Fail(std::string("the name of a theme ") + what + ": one of " + list + " (found \"" + key + "\")");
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
    const bool ok = (text.size() == 7 && std::sscanf(text.c_str(), "#%2x%2x%2x%n", &r, &g, &b, &used) == 3 && used == 7) ||
                    (text.size() == 9 && std::sscanf(text.c_str(), "#%2x%2x%2x%2x%n", &r, &g, &b, &a, &used) == 4 &&
                     used == 9);
    if (!ok) node.Fail("a colour written #rrggbb or #rrggbbaa");
    return {float(r) / 255.f, float(g) / 255.f, float(b) / 255.f, float(a) / 255.f};
}

Theme Theme::Parse(const ContentFile& file) {
    const ContentNode root = file.root();
    Theme theme;
    const ContentNode palette = root["palette"];
    if (!palette.json().is_object()) palette.Fail("an object of colours");
    for (const auto& [name, value] : palette.json().items()) theme.palette_[name] = ParseColour(palette[name]);
    const ContentNode fonts = root["fonts"];
    if (!fonts.json().is_object()) fonts.Fail("an object of font paths");
    for (const auto& [name, value] : fonts.json().items()) theme.fonts_[name] = fonts[name].String();
    const ContentNode sizes = root["textSizes"];
    if (!sizes.json().is_object()) sizes.Fail("an object of text sizes");
    for (const auto& [name, value] : sizes.json().items()) theme.textSizes_[name] = sizes[name].Int(6, 400);

    auto require = [&root](const auto& table, const char* section, std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (!table.count(name)) root[section].Fail(std::string("an entry \"") + name + "\"");
    };
    require(theme.palette_, "palette", {"white", "ink"});
    require(theme.fonts_, "fonts", {"regular"});
    require(theme.textSizes_, "textSizes", {"body"});

    const ContentNode buttons = root["buttonStyles"];
    if (!buttons.json().is_object()) buttons.Fail("an object of button styles");
    for (const auto& [name, value] : buttons.json().items()) {
        const ContentNode b = buttons[name];
        ButtonStyle style;
        style.size = Pair(b["size"]);
        style.color = theme.Colour(b["color"]);
        style.label = theme.Colour(b["label"]);
        style.textSize = theme.TextSize(b["textSize"]);
        style.font = b.Has("font") ? theme.Font(b["font"]) : theme.Font("regular");
        if (b.Has("box")) style.box = b["box"].Float();
        style.mark = b.Has("mark") ? theme.Colour(b["mark"]) : style.label;
        theme.buttons_[name] = style;
    }
    require(theme.buttons_, "buttonStyles", {"primary", "toggle"});

    if (root.Has("canvas")) {
        const ContentNode canvas = root["canvas"];
        theme.referenceResolution = Pair(canvas["referenceResolution"]);
        theme.matchWidthOrHeight = canvas["matchWidthOrHeight"].Float();
        if (theme.referenceResolution.x <= 0 || theme.referenceResolution.y <= 0)
            canvas["referenceResolution"].Fail("two positive numbers");
    }
    return theme;
}

const Theme& Theme::Current() {
    auto& theme = current.value();
    if (!theme) theme = std::make_shared<const Theme>(Parse(ContentFile::Load("ui/theme.json")));
    return *theme;
}

void Theme::Forget() { current.value().reset(); }

Color Theme::Colour(const ContentNode& name) const { return Named(palette_, name, "colour"); }
int Theme::TextSize(const ContentNode& name) const { return Named(textSizes_, name, "text size"); }
const std::string& Theme::Font(const ContentNode& name) const { return Named(fonts_, name, "font"); }
const ButtonStyle& Theme::Button(const ContentNode& name) const { return Named(buttons_, name, "button style"); }

}  // namespace veka
