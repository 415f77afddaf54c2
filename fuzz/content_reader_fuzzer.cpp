// Any byte string as a content file: a `ContentError` naming the file, or values every accessor reads or
// refuses, never a crash, a hang or an unbounded allocation.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/TimelineAsset.h"
#include "platform/services/ContentFile.h"

namespace {

constexpr const char* kName = "data/fuzzed.json";

template <class Read>
void Try(Read read) {
    try {
        read();
    } catch (const veka::ContentError& e) {
        if (std::string(e.what()).rfind(kName, 0) != 0) __builtin_trap();  // every refusal names the file
    }
}

// Reads every value with the accessors of its kind; nesting is bounded when the file is read.
void Walk(const veka::ContentNode& node, int depth) {
    if (depth > veka::ContentFile::kMaxDepth + 1) __builtin_trap();
    const auto& json = node.json();
    if (json.is_number()) {
        Try([&] { (void)node.Int(-5, 5); });
        Try([&] { (void)node.UInt(); });
        Try([&] {
            if (!std::isfinite(node.Float())) __builtin_trap();
        });
    } else if (json.is_string()) {
        Try([&] { (void)node.Enum({"Kei", "Olivia"}); });
    } else if (json.is_boolean()) {
        (void)node.Bool();
    } else if (json.is_array()) {
        for (const veka::ContentNode& item : node.Items()) Walk(item, depth + 1);
    } else if (json.is_object()) {
        for (const auto& [key, value] : json.items()) Walk(node[key], depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Try([&] {
        const veka::ContentFile file = veka::ContentFile::Parse(text, kName);
        Try([&] { (void)file.root()["missing"].Float(); });  // a refusal names the file and the place
        Walk(file.root(), 0);
        (void)file.root().json().dump();  // printed whole by the readers that hand a section on
    });
    // The readers of animators and timelines over the same bytes.
    Try([&] { (void)veka::AnimatorController::Parse(text, kName); });
    Try([&] { (void)veka::TimelineAsset::Parse(text, kName); });
    return 0;
}
