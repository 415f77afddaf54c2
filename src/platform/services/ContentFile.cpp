/*
 * Loads JSON content files and gives checked, typed access to their values. Loading reads the text
 * and parses it into a document; the root node points into that document, and each step down by
 * key or index extends the path kept for messages. Getters check the JSON type before converting,
 * and a mismatch throws an error naming the file, the place and what was expected. Nodes hold a
 * plain pointer, so the ContentFile must stay alive and unmoved while they are in use.
 */
#include "platform/services/ContentFile.h"

#include <cmath>
#include <limits>

#include "platform/services/AtomicFile.h"
#include "platform/services/StoragePaths.h"

namespace veka {

ContentNode ContentNode::operator[](const std::string& key) const {
    if (!value_->is_object()) Fail("an object with \"" + key + "\"");
    auto it = value_->find(key);
    // Fails on a temporary node one step deeper, so the message points at the missing member and
    // not at its parent. Fail does not return, so `it` is valid below.
    if (it == value_->end()) ContentNode(value_, file_, path_ + "/" + key).Fail("a value (missing)");
    return ContentNode(&*it, file_, path_ + "/" + key);
}

ContentNode ContentNode::operator[](size_t index) const {
    if (!value_->is_array()) Fail("an array");
    // Index 4 in an array of three asks for "at least 5 entries".
    if (index >= value_->size()) Fail("at least " + std::to_string(index + 1) + " entries");
    return ContentNode(&(*value_)[index], file_, path_ + "/" + std::to_string(index));
}

size_t ContentNode::size() const {
    if (!value_->is_array() && !value_->is_object()) Fail("an array or an object");
    return value_->size();
}

std::vector<ContentNode> ContentNode::Items() const {
    if (!value_->is_array()) Fail("an array");
    std::vector<ContentNode> out;
    out.reserve(value_->size());
    // Goes through the index operator so that each item carries its own path, such as "/items/3".
    for (size_t i = 0; i < value_->size(); ++i) out.push_back((*this)[i]);
    return out;
}

int ContentNode::Int() const {
    // A number written as 3.0 is refused too, since the parser stores it as a floating-point
    // value.
    if (!value_->is_number_integer()) Fail("an integer");
    const auto v = value_->get<int64_t>();
    // The value is read as 64 bits first, so 3000000000 is refused here instead of being narrowed
    // to a wrong int.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) Fail("a 32-bit integer");
    return int(v);
}

int ContentNode::Int(int min, int max) const {
    const int v = Int();
    if (v < min || v > max) Fail("an integer from " + std::to_string(min) + " to " + std::to_string(max));
    return v;
}

uint32_t ContentNode::UInt() const {
    if (!value_->is_number_integer()) Fail("a non-negative integer");
    const auto v = value_->get<int64_t>();
    if (v < 0 || v > int64_t(std::numeric_limits<uint32_t>::max())) Fail("a non-negative 32-bit integer");
    return uint32_t(v);
}

float ContentNode::Float() const {
    // Integers pass as well, so 2 and 2.0 both give 2.
    if (!value_->is_number()) Fail("a number");
    const double v = value_->get<double>();
    // A double beyond the float range would become infinity once stored.
    if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max()))
        Fail("a finite number within the range of a float");
    return float(v);
}

bool ContentNode::Bool() const {
    if (!value_->is_boolean()) Fail("true or false");
    return value_->get<bool>();
}

std::string ContentNode::String() const {
    if (!value_->is_string()) Fail("a text");
    return value_->get<std::string>();
}

int ContentNode::Enum(const std::vector<std::string>& names) const {
    const std::string text = String();
    // The position in `names` is the result, so their order matters: with "Red", "Blue" the text
    // "Blue" gives 1, while "blue" fails and the message lists both names.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return int(i);
    std::string list;
    for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
    Fail("one of " + list + " (found " + Quote(text) + ")");
}

std::string ContentNode::Quote(const std::string& text) {
    if (text.size() <= kQuotedBytes) return "\"" + text + "\"";
    // text[cut] is the first byte dropped. If it continues a character, the cut moves back to that
    // character's first byte: with a two-byte character at offsets 47 and 48, 47 bytes are kept.
    size_t cut = kQuotedBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 characters
    return "\"" + text.substr(0, cut) + "\"… (" + std::to_string(text.size()) + " bytes)";
}

void ContentNode::Fail(const std::string& expected) const {
    // The expected text may quote a value of the file: a damaged one never makes a huge line.
    constexpr size_t kMostBytes = 512;
    std::string what = expected.size() <= kMostBytes ? expected : expected.substr(0, kMostBytes) + "…";
    throw ContentError(file_ + ": " + path() + ": expected " + what);
}

ContentFile ContentFile::Load(const std::string& relative) {
    const std::string path = StoragePaths::DataPath(relative);
    auto text = AtomicFile::Read(path);
    // Read gives the same empty answer for a missing, unreadable or oversized file, so the message
    // includes the full path to look at.
    if (!text) throw ContentError("data/" + relative + ": cannot be read (" + path + ")");
    return Parse(*text, "data/" + relative);
}

ContentFile ContentFile::Parse(const std::string& text, const std::string& name) {
    ContentFile file;
    file.name_ = name;
    // Nesting is refused as it is read: the values are walked and printed recursively later.
    const nlohmann::json::parser_callback_t depthLimit = [&name](int depth, nlohmann::json::parse_event_t event,
                                                                 nlohmann::json&) {
        // Only the start of an object or array opens a new level, so other events pass unchecked.
        if (depth > kMaxDepth && (event == nlohmann::json::parse_event_t::object_start ||
                                  event == nlohmann::json::parse_event_t::array_start))
            throw ContentError(name + ": not valid JSON (nested deeper than " + std::to_string(kMaxDepth) + " levels)");
        return true;
    };
    try {
        // The error thrown by `depthLimit` is not a JSON library exception, so it passes the
        // handler below unchanged.
        file.doc_ = nlohmann::json::parse(text, depthLimit);
    } catch (const nlohmann::json::exception& e) {
        // A syntax fault, a number beyond the double range, invalid UTF-8…: the reason names the byte.
        throw ContentError(name + ": not valid JSON (" + e.what() + ")");
    }
    return file;
}

}  // namespace veka
