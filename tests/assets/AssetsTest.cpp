/*
 * Checks the asset and data folders in two directions. Files found on disk are opened and tested
 * for decoding or for their declared shape, and names taken from the content, the built-in weapons
 * or lists kept here are looked up as files. The tests that walk a folder also demand a minimum
 * number of finds, because a loop over an empty result would pass without checking anything.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/sdl/SdlAudioBackend.h"
#include "platform/render/TextStamp.h"
#include "platform/render/Texture.h"
#include "platform/services/Resources.h"
#include "platform/services/StoragePaths.h"
#include "support/HeadlessFixture.h"
#include "throwing/WeaponTemplate.h"

namespace veka {
namespace {

namespace fs = std::filesystem;

// Collects files at any depth, in no fixed order. Extensions include the dot and must match in
// case, so ".PNG" is not found by ".png". A missing folder makes the iterator throw, which fails
// the calling test.
std::vector<fs::path> FilesUnder(const std::string& folder, const std::set<std::string>& extensions) {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(StoragePaths::AssetsPath(folder)))
        if (e.is_regular_file() && extensions.count(e.path().extension().string())) files.push_back(e.path());
    return files;
}

// Binary mode keeps the bytes exactly as stored, which the header checks rely on. A file that
// cannot be opened gives an empty string.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Throws on malformed or empty text, so a damaged file fails the test that reads it.
nlohmann::json Json(const fs::path& file) { return nlohmann::json::parse(Slurp(file)); }

class Assets : public test::HeadlessFixture {};

TEST_F(Assets, EveryPictureDecodes) {
    auto pictures = FilesUnder("Pictures", {".png"});
    ASSERT_GT(pictures.size(), 100u);
    for (const auto& file : pictures) {
        auto tex = Texture::FromFile(file.string());
        ASSERT_TRUE(tex) << file;
        EXPECT_GT(tex->width(), 0) << file;
    }
}

TEST_F(Assets, EveryPictureTheContentNamesExists) {
    // Picture paths written in the authored content, and the character pictures built from the resource folders.
    std::set<std::string> paths;
    const std::regex picture("\"(Pictures/[^\"]+)\"");
    for (const auto& e : fs::recursive_directory_iterator(StoragePaths::DataPath("")))
        if (e.path().extension() == ".json") {
            // The match iterators point into this string, so it must be a named variable that
            // outlives the loop.
            const std::string text = Slurp(e.path());
            // Group 1 is the path without its quotes. A path ending in "/" names a folder rather
            // than a picture and is left out; the set drops repeats.
            for (std::sregex_iterator m(text.begin(), text.end(), picture), end; m != end; ++m)
                if (!(*m)[1].str().ends_with("/")) paths.insert((*m)[1]);
        }
    auto tournament = Json(StoragePaths::DataPath("tournament.json"));
    const auto& res = tournament["ressourcesPath"];
    const auto roster = Json(StoragePaths::DataPath("roster.json"));
    // Joins root, kind folder, "/" and id. With root "R/", folder "K" and id 7 the path is
    // "R/K/7"; nothing is put between root and folder, so the root has to bring its own separator.
    for (const auto& c : roster["characters"])
        for (const char* kind : {"profilePictureDojo", "profilePictureBig", "profilePictureParchemin", "profilePictureRank",
                                 "profilePictureMiniRank", "profilePictureProvocation", "profilePictureStrength",
                                 "profilePictureWeak", "profilePicturePodium"})
            paths.insert(res["profilePictureRoot"].get<std::string>() + res[kind].get<std::string>() + "/" +
                         std::to_string(c["id"].get<int>()));
    ASSERT_GT(paths.size(), 80u);
    for (const auto& p : paths) EXPECT_TRUE(Resources::Resolve(p, {".png"})) << p;
}

TEST_F(Assets, EverySpriteSheetMatchesItsPicture) {
    auto sheets = FilesUnder("Pictures/Effects", {".json"});
    ASSERT_FALSE(sheets.empty());
    for (const auto& file : sheets) {
        auto meta = Json(file);
        // A sheet's picture lies beside its JSON file under the same stem.
        auto tex = Texture::FromFile(fs::path(file).replace_extension(".png").string());
        ASSERT_TRUE(tex) << file;
        const int w = meta["frameWidth"], h = meta["frameHeight"], cols = meta["columns"], rows = meta["rows"];
        const int count = meta["frames"];
        EXPECT_EQ(tex->width(), w * cols) << file;
        EXPECT_EQ(tex->height(), h * rows) << file;
        // The last row may be partly filled but not empty. With 4 columns and 3 rows, 9 to 12
        // frames are accepted; 8 would mean a row too many, and 13 would not fit.
        EXPECT_GT(count, (rows - 1) * cols) << file;
        EXPECT_LE(count, rows * cols) << file;
        EXPECT_GT(meta["fps"].get<int>(), 0) << file;
        EXPECT_TRUE(meta["loop"].is_boolean()) << file;
    }
}

TEST_F(Assets, EffectsAreMono44kSixteenBitWaves) {
    auto waves = FilesUnder("sounds/SoundEffects", {".wav"});
    ASSERT_GT(waves.size(), 40u);
    for (const auto& file : waves) {
        const std::string bytes = Slurp(file);
        // The checks below read fixed offsets of the usual 44-byte header, so a shorter file has
        // to stop the test here.
        ASSERT_GE(bytes.size(), 44u) << file;
        uint16_t channels, bits;
        uint32_t rate;
        // Copied rather than read through a cast pointer, which could be misaligned. The fields
        // are little-endian in the file and are taken in the machine's own byte order.
        std::memcpy(&channels, bytes.data() + 22, 2);
        std::memcpy(&rate, bytes.data() + 24, 4);
        std::memcpy(&bits, bytes.data() + 34, 2);
        EXPECT_EQ(bytes.compare(0, 4, "RIFF"), 0) << file;
        EXPECT_EQ(channels, 1) << file;
        EXPECT_EQ(rate, 44100u) << file;
        EXPECT_EQ(bits, 16) << file;
    }
}

TEST_F(Assets, EverySoundDecodesInTheMixer) {
    // Has to be set before the mixer is created, as SDL reads it when it opens audio. The dummy
    // driver needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = SdlAudioBackend::Create();
    if (!mixer) GTEST_SKIP() << "SDL2_mixer cannot open even the dummy device";
    AudioBackend::Install(std::move(mixer));
    auto sounds = FilesUnder("sounds", {".wav", ".ogg"});
    ASSERT_GT(sounds.size(), 50u);
    for (const auto& file : sounds) {
        AudioClip clip;
        // The backend is called directly, so each file goes through the real decoder.
        ASSERT_TRUE(AudioBackend::Current().LoadClip(file.string(), clip)) << file;
        EXPECT_GT(clip.length, 0.03f) << file;
    }
    // The installed backend is global; this drops the mixer so that later tests do not run on it.
    AudioBackend::Install(nullptr);
}

TEST_F(Assets, EverySoundTheGameNamesLoadsByItsPath) {
    const char* named[] = {
        "SoundEffects/popup-mission/arrivee_popup_avec_voile", "SoundEffects/popup-mission/depart_popup",
        "SoundEffects/interface/resultats mission/RESULTAT-NEUTRE", "SoundEffects/interface/resultats mission/RESULTAT-REUSSI",
        "SoundEffects/interface/resultats mission/RESULTAT-ECHEC", "SoundEffects/gain carte cascade/carte_chance",
        "SoundEffects/cascade/zoom", "SoundEffects/cascade/zoom_out", "SoundEffects/jauge/arrivee_et_depart_jauge_bouton",
        "SoundEffects/interface/boutons/tap_bouton_jaune", "SoundEffects/passerelle/tir_fleche_attaque_speciale_avec_impact",
        "SoundEffects/wagonnet/Fx_sabre_mouvement_court", "Ambiances/MENU"};
    for (const char* path : named) {
        auto clip = AudioClip::Load(path);
        ASSERT_TRUE(clip) << path;
        EXPECT_GT(clip->length, 0.f) << path;
    }
    // The weapons' flight and impact sounds the level files name.
    const std::regex weaponSound("\"(throw|impact)\": \"([^\"]+)\"");
    // The pattern wants exactly one space after the colon. Level files laid out differently would
    // match nothing, and the count turns that into a failure.
    int weaponSounds = 0;
    for (const auto& e : fs::directory_iterator(StoragePaths::DataPath("levels"))) {
        const std::string text = Slurp(e.path());
        for (std::sregex_iterator m(text.begin(), text.end(), weaponSound), end; m != end; ++m, ++weaponSounds)
            EXPECT_TRUE(AudioClip::Load("SoundEffects/" + (*m)[2].str())) << e.path() << ": " << (*m)[2];
    }
    EXPECT_GT(weaponSounds, 0);
    // The built-in weapons' own pictures and sounds, for a level file that names none.
    for (const std::string& name : WeaponTemplate::BuiltInNames()) {
        WeaponTemplate w;
        ASSERT_TRUE(WeaponTemplate::BuiltIn(name, w)) << name;
        EXPECT_TRUE(AudioClip::Load("SoundEffects/" + w.sounds.loopThrow)) << name;
        EXPECT_TRUE(AudioClip::Load("SoundEffects/" + w.sounds.impactDefault)) << name;
        // Either picture may be empty, which means the weapon names none and there is nothing to
        // look up.
        for (const std::string& picture : {w.picture, w.streakPicture}) {
            if (picture.empty()) continue;
            EXPECT_TRUE(Resources::Resolve(picture, {".png"})) << name << ": " << picture;
        }
    }
    // One level name serves twice, as the file name of the ambience and of the background picture.
    for (const char* level : {"OTAGE", "SAMOURAI", "PASSERELLE", "CASCADE", "PIRATE", "BARQUE", "VOLEUR", "WAGONNET",
                              "SURVEILLANCE", "MERCENAIRE"}) {
        EXPECT_TRUE(AudioClip::Load(std::string("Ambiances/") + level)) << level;
        EXPECT_TRUE(Resources::Resolve(std::string("Pictures/Backgrounds/") + level, {".png"})) << level;
    }
}

TEST_F(Assets, EveryFontIsWholeAndLicensed) {
    auto fonts = FilesUnder("fonts", {".ttf", ".otf"});
    ASSERT_GE(fonts.size(), 4u);
    for (const auto& file : fonts) {
        const std::string bytes = Slurp(file);
        // A font cut short would not pass this, even if the start of the file looks right.
        EXPECT_TRUE(TextStamp::IsWholeFont(std::vector<unsigned char>(bytes.begin(), bytes.end()))) << file;
        // The licence ships beside the font: <Family>-LICENSE.txt.
        std::string family = file.stem().string();
        // Keeps the part before the first dash: "Family-Bold" becomes "Family". Without a dash,
        // find gives npos and substr keeps the whole stem.
        family = family.substr(0, family.find('-'));
        // The licence file for this font carries the shorter family name, so the general rule
        // would look for the wrong file.
        if (family == "DejaVuSans") family = "DejaVu";
        EXPECT_TRUE(fs::exists(file.parent_path() / (family + "-LICENSE.txt"))) << file;
    }
}

}  // namespace
}  // namespace veka
