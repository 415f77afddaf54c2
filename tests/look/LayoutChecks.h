/*
 * Inspects the interface as it stands at the moment of the call and returns its faults as readable
 * lines, an empty list meaning none were found. Layout walks down from each enabled root canvas,
 * checking every shown element against the screen, its text against its box and its shown children
 * against one another. Pictures looks for images, sprites and fonts whose files were not found.
 * Both only read the scene, so a caller must first bring it to the state to be judged.
 */
#pragma once
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/CoverParent.h"
#include "kit/OverlayMark.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextStamp.h"
#include "platform/render/Texture.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace veka::test {

/// What the interface shows now breaks a rule of the look: each fault in one line naming the element.
class LayoutChecks {
public:
    /// Texts are broken a little short of their box, as the window's renderer may measure a pixel wider.
    static constexpr float kWrapMargin = 0.97f;

    /// Every shown rectangle on the screen, shown siblings apart (unless one is an overlay), every text inside
    /// its box at its size.
    static std::vector<std::string> Layout() {
        std::vector<std::string> faults;
        for (Canvas* canvas : Canvas::RootCanvases())
            if (canvas->isActiveAndEnabled()) Walk(*canvas->gameObject(), faults);
        return faults;
    }

    /// Every shown picture and sprite drawn from its file, every face found.
    static std::vector<std::string> Pictures() {
        std::vector<std::string> faults;
        // A file that cannot be loaded shows up as a placeholder texture, and that is what is
        // tested. Images with no sprite name are skipped, since they ask for no file.
        for (Canvas* canvas : Canvas::RootCanvases())
            for (Image* image : canvas->gameObject()->GetComponentsInChildren<Image>(false))
                if (!image->sprite.empty() && Shown(*image->gameObject()) && Texture::Load(image->sprite)->isPlaceholder())
                    faults.push_back(Name(*image->gameObject()) + ": no picture \"" + image->sprite + "\"");
        for (Canvas* canvas : Canvas::RootCanvases())
            for (Text* text : canvas->gameObject()->GetComponentsInChildren<Text>(false))
                if (!text->font.empty() && TextStamp::FaceFile(text->font).empty())
                    faults.push_back(Name(*text->gameObject()) + ": no face \"" + text->font + "\"");
        // Sprites are taken from the list of all such components, because they need not lie under
        // a canvas.
        for (SpriteRenderer* sprite : ComponentList<SpriteRenderer>::All())
            if (sprite->isActiveAndEnabled() && sprite->sprite && sprite->sprite->texture()->isPlaceholder())
                faults.push_back(Name(*sprite->gameObject()) + ": no picture \"" + sprite->sprite->name() + "\"");
        return faults;
    }

    // An element faded out by its groups counts as hidden even while active, so a panel at alpha
    // 0.01 or less is not judged.
    static bool Shown(const GameObject& go) { return go.activeInHierarchy() && CanvasGroup::GroupAlpha(go) > 0.01f; }

    // Builds the path from the root by putting each parent in front, as in "Canvas/Bar/Fill", so
    // that elements sharing a name can be told apart.
    static std::string Name(const GameObject& go) {
        std::string name = go.name();
        for (const Transform* t = go.transform()->parent(); t; t = t->parent()) name = t->gameObject()->name() + "/" + name;
        return name;
    }

private:
    static std::string Box(const ScreenRect& r) {
        char text[96];
        std::snprintf(text, sizeof text, "(%.0f, %.0f) %.0f x %.0f", double(r.x), double(r.y), double(r.width),
                      double(r.height));
        return text;
    }
    static bool HasArea(const ScreenRect& r) { return r.width > 0.5f && r.height > 0.5f; }
    // Rectangles must share more than half a pixel on both axes. With one ending at x 100, a
    // neighbour starting at 99.5 passes and one starting at 99 overlaps.
    static bool Overlap(const ScreenRect& a, const ScreenRect& b) {
        constexpr float e = 0.5f;
        return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height && b.y + e < a.y + a.height;
    }

    static void Walk(const GameObject& go, std::vector<std::string>& faults) {
        // Returning here skips the whole subtree, so children of a hidden element are not checked
        // either.
        if (!Shown(go)) return;
        const auto* rect = go.GetComponent<RectTransform>();
        // A CoverParent is meant to spill over the window's edges, so it is spared the bounds
        // check; its children are still walked.
        if (rect && !go.GetComponent<CoverParent>()) {
            const ScreenRect r = rect->GetScreenRect();
            constexpr float e = 0.5f;
            if (HasArea(r) && (r.x < -e || r.y < -e || r.x + r.width > float(Screen::width) + e ||
                               r.y + r.height > float(Screen::height) + e))
                faults.push_back(Name(go) + " lies outside the screen: " + Box(r));
        }
        if (const auto* text = go.GetComponent<Text>()) Fit(*text, faults);

        // Gathers the children that must keep apart. Overlays, hidden children and those without
        // area are left out, as they may share space with the rest.
        std::vector<const GameObject*> shown;
        for (const Transform* child : go.transform()->children()) {
            const GameObject& c = *child->gameObject();
            const auto* r = c.GetComponent<RectTransform>();
            if (Shown(c) && r && HasArea(r->GetScreenRect()) && !c.GetComponent<OverlayMark>()) shown.push_back(&c);
        }
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const ScreenRect a = shown[i]->GetComponent<RectTransform>()->GetScreenRect();
                const ScreenRect b = shown[j]->GetComponent<RectTransform>()->GetScreenRect();
                if (Overlap(a, b))
                    faults.push_back(Name(*shown[i]) + " " + Box(a) + " overlaps " + shown[j]->name() + " " + Box(b));
            }
        for (const Transform* child : go.transform()->children()) Walk(*child->gameObject(), faults);
    }

    static void Fit(const Text& text, std::vector<std::string>& faults) {
        if (text.text.empty() || !text.canvas()) return;
        const ScreenRect r = text.GetScreenRect();
        // The size in real pixels on this canvas: a font size of 30 at a scale of 2/3 is measured
        // at 20 px.
        const int px = int(std::lround(float(text.fontSize) * text.canvas()->scaleFactor()));
        const TextStamp::Extent e = TextStamp::Measure(text.font, text.text, px, r.width * kWrapMargin);
        // Lines wrap at 97% of the width, 291 for a box 300 wide, but a single word is held to the
        // full 300, as wrapping cannot shorten it. Too many lines show up as excess height.
        if (e.widestWord > r.width || e.height > r.height) {
            char need[64];
            std::snprintf(need, sizeof need, " needs %.0f x %.0f", double(std::max(e.width, e.widestWord)),
                          double(e.height));
            faults.push_back(Name(*text.gameObject()) + ": \"" + text.text + "\" (" + text.font + ", " +
                             std::to_string(px) + " px)" + need + " in " + Box(r));
        }
    }
};

}  // namespace veka::test
