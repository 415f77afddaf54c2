/*
 * Turns a picture and its JSON description into a list of frames and a rate. Load goes through the
 * resource service with Read as the loader; Read gathers the picture and the text and hands them
 * to Cut, which Parse calls directly. Unusable text or frame sizes give one whole-picture frame,
 * while a bad count or rate is replaced and the cutting goes on.
 */
#include "effects/SpriteSheet.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/render/Texture.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

namespace veka {

namespace {

// A description is a few numbers; anything longer is not one.
constexpr std::streamsize kMaxDescriptionBytes = 64 * 1024;

std::shared_ptr<SpriteSheet> WholePicture(std::shared_ptr<Texture> picture) {
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->frames.push_back(Sprite::Create(std::move(picture)));
    return sheet;
}

// Accepts only a JSON integer from 1 to max, so 32.0 or "32" is refused. On failure out keeps its
// value.
bool PositiveInt(const nlohmann::json& doc, const char* key, int max, int& out) {
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_number_integer()) return false;
    // Read as 64 bits and range-checked before narrowing, so a large number can't wrap into a
    // valid int.
    const auto value = it->get<int64_t>();
    if (value <= 0 || value > max) return false;
    out = int(value);
    return true;
}

std::shared_ptr<SpriteSheet> Cut(const std::string& name, std::shared_ptr<Texture> picture, const std::string& json) {
    // The size checks below read the picture's width and height, so a null picture is replaced by
    // a 1 x 1 texture.
    if (!picture) picture = std::make_shared<Texture>(1, 1);
    // With exceptions turned off, a syntax error yields a discarded value, which the next test
    // catches.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warning("Sprite sheet " + name + ": description is not a JSON object, the picture is one frame");
        return WholePicture(std::move(picture));
    }
    int width = 0, height = 0, count = 0;
    // Capping each frame side at the picture's own size guarantees at least one column and one row
    // below, and a lower bound of 1 rules out division by zero.
    if (!PositiveInt(doc, "frameWidth", picture->width(), width) ||
        !PositiveInt(doc, "frameHeight", picture->height(), height)) {
        Log::Warning("Sprite sheet " + name + ": frameWidth and frameHeight must be whole numbers from 1 to the "
                     "picture's size (" + std::to_string(picture->width()) + " x " +
                     std::to_string(picture->height()) + "), the picture is one frame");
        return WholePicture(std::move(picture));
    }
    // Whole cells only: a picture 100 wide with frames of 32 gives 3 columns, and the last 4
    // pixels are unused.
    const int columns = picture->width() / width, rows = picture->height() / height;
    const int capacity = std::min(columns * rows, SpriteSheet::kMaxFrames);
    // The art script writes "frameCount"; "frames" is the older name.
    const char* countKey = doc.contains("frameCount") ? "frameCount" : "frames";
    // A missing or out-of-range count means the whole grid, itself capped at kMaxFrames. A valid
    // count larger than the grid is cut down: 20 on a 4 x 4 grid becomes 16.
    if (!PositiveInt(doc, countKey, SpriteSheet::kMaxFrames, count)) {
        Log::Warning("Sprite sheet " + name + ": frames must be a whole number from 1 to " +
                     std::to_string(SpriteSheet::kMaxFrames) + ", every cell of the grid is used");
        count = capacity;
    } else if (count > capacity) {
        Log::Warning("Sprite sheet " + name + ": " + std::to_string(count) + " frames do not fit a grid of " +
                     std::to_string(capacity) + ", only those are used");
        count = capacity;
    }
    auto sheet = std::make_shared<SpriteSheet>();
    const auto fps = doc.find("fps");
    if (fps != doc.end() && fps->is_number() && std::isfinite(fps->get<double>()) && fps->get<double>() > 0 &&
        fps->get<double>() <= 1000)
        sheet->fps = float(fps->get<double>());
    else
        Log::Warning("Sprite sheet " + name + ": fps must be a number above 0 and up to 1000, " +
                     std::to_string(int(SpriteSheet::kDefaultFps)) + " is used");
    sheet->frames.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        // Row by row: with 4 columns of 32 x 32 frames, frame 6 is column 2, row 1, so x is 64 and
        // y is 32.
        const float x = float((i % columns) * width), y = float((i / columns) * height);
        sheet->frames.push_back(Sprite::Create(picture, {x, y, float(width), float(height)}));
    }
    return sheet;
}

std::shared_ptr<SpriteSheet> Read(const std::string& path) {
    std::shared_ptr<Texture> picture = Texture::Load(path);
    if (picture->isPlaceholder()) Log::Warning("Sprite sheet " + path + ": no picture " + path + ".png");
    const auto file = Resources::Resolve(path, {".json"});
    if (!file) {
        Log::Warning("Sprite sheet " + path + ": no description " + path + ".json, the picture is one frame");
        return WholePicture(std::move(picture));
    }
    std::ifstream in(*file, std::ios::binary);
    // One byte more than the limit is requested, so that a file of exactly the limit can be told
    // from a longer one without reading the rest.
    std::string text(size_t(kMaxDescriptionBytes) + 1, '\0');
    in.read(text.data(), kMaxDescriptionBytes + 1);
    text.resize(size_t(in.gcount()));
    if (std::streamsize(text.size()) > kMaxDescriptionBytes) {
        Log::Warning("Sprite sheet " + path + ": description too large, the picture is one frame");
        return WholePicture(std::move(picture));
    }
    return Cut(path, std::move(picture), text);
}

}  // namespace

std::shared_ptr<const SpriteSheet> SpriteSheet::Parse(const std::string& name, std::shared_ptr<Texture> picture,
                                                      const std::string& json) {
    return Cut(name, std::move(picture), json);
}

std::shared_ptr<const SpriteSheet> SpriteSheet::Load(const std::string& path) {
    // The static's initialiser runs once, on the first call, so the loader is registered before
    // the first request below; the comma expression only gives it a value to store.
    static const bool installed = (Resources::SetLoader<SpriteSheet>(&Read), true);
    (void)installed;
    return Resources::Load<SpriteSheet>(path);
}

}  // namespace veka
