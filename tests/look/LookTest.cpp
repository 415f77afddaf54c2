/*
 * Checks the look of the game without a window: that screens find their pictures, sounds and
 * faces, that their layout holds in several shapes, languages and text sizes, and that text is
 * measured and drawn as expected. The screen tests enter the states listed by LookFixture and
 * compare the complaints of LayoutChecks, or of the log, with an empty text. The font tests set
 * the headless measure beside SDL2_ttf, and try damaged faces from a temporary content folder.
 * Text size, language and content folder are set through static calls, so the tests that change
 * them also put them back.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LayoutChecks.h"
#include "LookFixture.h"
#include "common/AccessibilitySettings.h"
#include "kit/LayoutFile.h"
#include "kit/Theme.h"
#include "platform/render/TextStamp.h"
#include "platform/render/gl/GlTextCache.h"
#include "platform/services/StoragePaths.h"

namespace veka::test {
namespace {

/// Log lines that mean a picture, a sound or a face is missing or damaged.
const char* const kMissing[] = {"Picture unreadable", "Picture too large", "Sound clip not found",
                                "Sound clip unreadable", "Font unreadable", "Font not found"};

// Keeps the captured log lines that hold one of the phrases above. A line holding two of them
// would be listed twice, which does no harm as callers look for an empty list.
std::vector<std::string> MissingLines(const Log::Capture& log) {
    std::vector<std::string> found;
    for (const std::string& line : log.Lines())
        for (const char* what : kMissing)
            if (line.find(what) != std::string::npos) found.push_back(line);
    return found;
}

// An empty list gives an empty text, so comparing with "" both tests for no complaints and prints
// them when there are some: {"a", "b"} becomes two indented lines.
std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "\n  " + line;
    return out;
}

class LookTest : public LookFixture {};

TEST_F(LookTest, EverySceneAndScreenFindsItsPicturesSoundsAndFaces) {
    Screen::SetResolution(1280, 720);
    std::vector<int> indices;
    for (const auto& entry : SceneRegistry::Table().LevelMap) indices.push_back(entry.value);
    // The practice room is added by hand to the scenes of the table; an index present in both
    // would merely be visited twice.
    indices.push_back(kPracticeSceneIndex);
    for (int index : indices) {
        SCOPED_TRACE(engine->scenes().NameOf(index));
        Load(index);
        RunFor(0.5f);
        EXPECT_EQ(Lines(LayoutChecks::Pictures()), "");
    }
    for (const State& state : States()) {
        SCOPED_TRACE(state.name);
        state.enter(*this);
        EXPECT_EQ(Lines(LayoutChecks::Pictures()), "");
    }
    // The log is read once at the end, so it covers the loading of all the scenes and states
    // above.
    EXPECT_EQ(Lines(MissingLines(*log)), "");
}

// The parameter is an index into States(), which also gives each test its name.
class ScreenShapes : public LookFixture, public ::testing::WithParamInterface<size_t> {
protected:
    /// The player's text size, for the screens built from now on.
    static void UseTextSize(AccessibilitySettings::TextSize size) {
        // The size is set before the theme and the layout file are forgotten, so what is read
        // again afterwards meets the new size.
        AccessibilitySettings::SetTextSize(size);
        Theme::Forget();
        LayoutFile::Forget();
    }
};

TEST_P(ScreenShapes, EveryElementStandsOnTheScreenApartFromItsSiblingsWithItsTextInside) {
    const State& state = States()[GetParam()];
    SCOPED_TRACE(state.name);
    using Size = AccessibilitySettings::TextSize;
    // Three text sizes, two languages and five shapes make 30 layouts checked for each state.
    for (Size size : {Size::Small, Size::Normal, Size::Large}) {
        UseTextSize(size);
        for (const char* language : {"en", "fr"}) {
            Localization::SetCurrentLanguage(language);
            // The state is entered at 1280x720 and then resized without being entered again, so
            // the check also covers a screen whose window changes shape while it is shown.
            Screen::SetResolution(1280, 720);
            state.enter(*this);
            for (const Shape& shape : kShapes) {
                Screen::SetResolution(shape.width, shape.height);
                // One frame lets the layout follow the new resolution before it is checked.
                Step();
                SCOPED_TRACE(std::string(language) + " text size " + std::to_string(int(size)) + " " +
                             std::to_string(shape.width) + "x" + std::to_string(shape.height));
                EXPECT_EQ(Lines(LayoutChecks::Layout()), "");
            }
        }
    }
    // LookFixture's constructor sets the language but not the text size, so a size left here could
    // reach later tests.
    UseTextSize(Size::Normal);
    Localization::SetCurrentLanguage("en");
}

INSTANTIATE_TEST_SUITE_P(States, ScreenShapes, ::testing::Range(size_t(0), LookFixture::States().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // and they must differ. "tutorial, first page" becomes
                             // "tutorial__first_page"; two states that differ in punctuation alone
                             // would clash.
                             std::string name = LookFixture::States()[info.param].name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

/// Fonts opened by SDL2_ttf, the window's renderer, for comparing its sizes with the headless measure.
class WindowFonts : public HeadlessFixture {
protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    // The fonts are closed before TTF_Quit, since closing one after the library has shut down is
    // not allowed.
    void TearDown() override {
        for (TTF_Font* f : open_) TTF_CloseFont(f);
        TTF_Quit();
        HeadlessFixture::TearDown();
    }
    // Returns null when the face cannot be opened, which the caller must check; opened fonts are
    // remembered for TearDown to close.
    TTF_Font* Open(const std::string& face, int px) {
        TTF_Font* f = TTF_OpenFont(TextStamp::FaceFile(face).c_str(), px);
        if (f) open_.push_back(f);
        return f;
    }
    std::vector<TTF_Font*> open_;
};

TEST_F(WindowFonts, TheHeadlessMeasureAgreesWithTheWindowsRendererInEveryFace) {
    const Theme& theme = Theme::Current();
    const char* const samples[] = {"Précision", "Ne plus me demander", "RETOUR AUX COMPÉTITIONS", "1:00",
                                   "Tu as déjà joué cette mission.", "Magistral !"};
    for (const char* name : {"body", "bold", "display", "score"}) {
        const std::string& face = theme.Font(name);
        for (int px : {19, 30, 59, 128}) {
            TTF_Font* font = Open(face, px);
            ASSERT_NE(font, nullptr) << face;
            for (const char* sample : samples) {
                SCOPED_TRACE(face + " " + std::to_string(px) + " \"" + sample + "\"");
                int w = 0, h = 0;
                ASSERT_EQ(TTF_SizeUTF8(font, sample, &w, &h), 0);
                const TextStamp::Extent e = TextStamp::Measure(face, sample, px, 0);
                // The width may differ by 2 percent but at least by 2 pixels: 300 pixels allow 6,
                // while 60 pixels would allow 1.2 and so get 2.
                EXPECT_NEAR(e.width, float(w), std::max(2.f, 0.02f * float(w)));
                EXPECT_NEAR(e.height, float(std::max(TTF_FontHeight(font), TTF_FontLineSkip(font))), 1.f);
                // Two lines take one line skip more.
                const TextStamp::Extent two = TextStamp::Measure(face, std::string(sample) + "\n" + sample, px, 0);
                // Subtracting the one-line height leaves just the step between lines, whatever the
                // first line's own height is.
                EXPECT_NEAR(two.height - e.height, float(TTF_FontLineSkip(font)), 1.f);
            }
        }
    }
}

TEST_F(WindowFonts, LinesBreakBetweenWordsAndALongWordStandsAlone) {
    const std::string face = Theme::Current().Font("body");
    // Wrap widths are multiples of this measured word, so the cases do not depend on the face's
    // exact metrics.
    const TextStamp::Extent one = TextStamp::Measure(face, "ninja", 40, 0);
    // A wrap of 0 breaks at newlines alone. At 2.5 words two fit and the third moves down, at 1.2
    // each stands alone, and an empty line counts as a line. The last case has a word three times
    // as long as "ninja" against a wrap of 1.5: it is left whole on its own line.
    struct Case {
        const char* text;
        float wrap;
        int lines;
    } cases[] = {{"ninja ninja ninja", 0, 1},
                 {"ninja ninja ninja", one.width * 2.5f, 2},
                 {"ninja ninja ninja", one.width * 1.2f, 3},
                 {"ninja\n\nninja", 0, 3},
                 {"ninjaninjaninja ninja", one.width * 1.5f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextStamp::Extent e = TextStamp::Measure(face, c.text, 40, c.wrap);
        EXPECT_EQ(e.lines, c.lines);
        if (c.wrap > 0) {
            // A line may pass the wrap width just when a single word is wider than it.
            EXPECT_LE(e.width, std::max(c.wrap, e.widestWord));
        }
    }
    // Confirms that the long word really is wider than its wrap, so the last case above tests what
    // it means to.
    EXPECT_GT(TextStamp::Measure(face, "ninjaninjaninja ninja", 40, one.width * 1.5f).widestWord, one.width * 1.5f);
}

/// A content folder whose fonts are the fallback and a face cut short.
class DamagedFace : public HeadlessFixture {
protected:
    DamagedFace() {
        // The process id keeps test processes running side by side out of each other's folder.
        root_ = std::filesystem::temp_directory_path() / ("veka-look-fonts-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "assets/fonts");
        // Read before the override below, while the path still leads to the shipped fonts.
        const std::string shipped = StoragePaths::AssetsPath("fonts/");
        std::filesystem::copy_file(shipped + "DejaVuSans.ttf", root_ / "assets/fonts/DejaVuSans.ttf",
                                   std::filesystem::copy_options::overwrite_existing);
        std::ifstream in(shipped + "Lato-Regular.ttf", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A third of the bytes leaves a file that exists but cannot be read as a font. The unnamed
        // stream closes at the end of this statement, so the file is complete before a test opens
        // it.
        std::ofstream(root_ / "assets/fonts/Cut.ttf", std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 3);
        StoragePaths::SetContentRootOverride(root_.string());
    }
    ~DamagedFace() override {
        StoragePaths::SetContentRootOverride("");
        std::error_code ec;
        // With an error code, a folder that cannot be removed does not throw a filesystem error
        // out of the destructor.
        std::filesystem::remove_all(root_, ec);
    }
    std::filesystem::path root_;
};

TEST_F(DamagedFace, AMissingOrCutFaceIsSaidOnceAndTheFallbackStandsIn) {
    const float fallback = TextStamp::Measure("", "Shuriken", 40, 0).width;
    // Without this, widths of zero would agree with each other below and prove nothing.
    ASSERT_GT(fallback, 0.f);
    GlTextCache cache;
    ASSERT_TRUE(cache.Init(TextStamp::FontFile()));
    const Texture* plain = cache.Get("Shuriken", 40, false, 0);
    ASSERT_NE(plain, nullptr);
    for (const char* face : {"fonts/Cut", "fonts/Absent"}) {
        SCOPED_TRACE(face);
        for (int twice = 0; twice < 2; ++twice) {
            EXPECT_FLOAT_EQ(TextStamp::Measure(face, "Shuriken", 40, 0).width, fallback);
            TextLook look;
            look.font = face;
            look.pixelSize = 40 + twice;  // a second size: drawn anew, said no more
            const Texture* drawn = cache.Get("Shuriken", look);
            ASSERT_NE(drawn, nullptr);
            // `plain` was drawn at 40 pixels, so the second round at 41 has nothing to compare
            // with.
            if (twice == 0) {
                EXPECT_EQ(drawn->width(), plain->width());
            }
        }
    }
    // Each face is asked for four times, twice by the measure and twice by the cache, yet each of
    // the two speaks once.
    EXPECT_EQ(log->Count("Font unreadable: " + (root_ / "assets/fonts/Cut.ttf").string() + "; DejaVu Sans stands in"), 2u);
    EXPECT_EQ(log->Count("Font not found: fonts/Absent; DejaVu Sans stands in"), 2u);  // one per reader
}

TEST_F(WindowFonts, AnOutlinedTextHoldsItsTwoColoursAndLinesSitByTheAlignment) {
    GlTextCache cache;
    ASSERT_TRUE(cache.Init(TextStamp::FontFile()));
    TextLook look;
    look.font = Theme::Current().Font("score");
    look.pixelSize = 64;
    look.stroke = 4;
    look.color = {1, 1, 1, 1};
    look.strokeColor = {0, 0, 0, 1};
    const Texture* outlined = cache.Get("ninja", look);
    ASSERT_NE(outlined, nullptr);
    int white = 0, black = 0;
    for (int y = 0; y < outlined->height(); ++y)
        for (int x = 0; x < outlined->width(); ++x) {
            const Color c = outlined->GetPixel(x, y);
            // Half-covered pixels at the edges of letters blend with what lies behind, so just the
            // solid ones are counted.
            if (c.a < 0.99f) continue;
            // Both colours are greys, so the red channel alone tells them apart.
            if (c.r > 0.95f) ++white;
            if (c.r < 0.05f) ++black;
        }
    EXPECT_GT(white, 200);
    EXPECT_GT(black, 200);
    look.stroke = 0;
    const Texture* bare = cache.Get("ninja", look);
    // A stroke of 4 on the left and on the right makes 8.
    EXPECT_EQ(outlined->width(), bare->width() + 8);  // padded by the outline on each side

    // A short line under a long one: centred, its first letters start further right than left-aligned.
    auto firstInk = [](const Texture& t) {
        for (int x = 0; x < t.width(); ++x)
            for (int y = t.height() * 3 / 4; y < t.height(); ++y)
                if (t.GetPixel(x, y).a > 0.5f) return x;
        return -1;
    };
    look.align = 0.f;
    const int left = firstInk(*cache.Get("shuriken shuriken\nkunai", look));
    look.align = 0.5f;
    const int centred = firstInk(*cache.Get("shuriken shuriken\nkunai", look));
    EXPECT_GT(centred, left + 40);
}

}  // namespace
}  // namespace veka::test
