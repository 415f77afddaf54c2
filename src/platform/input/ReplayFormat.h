#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace veka {

/// One change of a recorded frame, in the order it was fed.
struct ReplayEvent {
    enum class Kind : uint8_t {
        TouchDown = 1,
        TouchMove,
        TouchUp,
        TouchCancel,
        MousePosition,
        MouseButton,
        Key,
        Focus,   // the application gained (`down`) or lost focus, before the frame
        Screen,  // the screen became `position` pixels at `dpi`, before the frame
        Age,     // the input began a new frame here: the changes before it aged
    };
    Kind kind = Kind::TouchDown;
    /// Finger, mouse button or key code.
    int32_t id = 0;
    bool down = false;
    /// Touch or mouse pixels; for `Screen`, width and height.
    Vector2 position{0, 0};
    float dpi = 0.f;

    friend bool operator==(const ReplayEvent&, const ReplayEvent&) = default;
};

/// What a replay starts from: the seed, the screen, and the launch settings of the program that made it.
struct ReplayHeader {
    uint64_t seed = 0;
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    float dpi = 0.f;
    /// The frame time the recording asked for (each frame keeps its own).
    float frameTime = 0.f;
    /// Named settings (scene, mission, mode…), in order.
    std::vector<std::pair<std::string, std::string>> settings;

    /// The setting's value, or empty.
    std::string Setting(const std::string& key) const;
};

/// Bounds applied to every replay read; a file beyond them is refused.
struct ReplayLimits {
    size_t maxFileBytes = size_t(64) << 20;
    uint32_t maxChunkBytes = 1u << 20;
    uint32_t maxEventsPerFrame = 4096;
    /// Fingers held at once (`Input::kMaxTouches`).
    uint32_t maxHeldTouches = 64;
    uint32_t maxSettings = 32;
    uint32_t maxSettingBytes = 256;
    float maxFrameTime = 10.f;
    int32_t maxScreenSide = 16384;
};

/// Why a replay was refused: the byte offset of the fault and what was wrong there.
struct ReplayError {
    size_t offset = 0;
    std::string reason;
    /// "offset N: reason".
    std::string Describe() const;
};

/// The replay file: little-endian throughout.
///   header: "VEKARPLY", u16 version, u16 0, u32 length, fields (u64 seed, i32 width, i32 height, f32 dpi,
///           f32 frame time, u8 count, count × (u8 key length, key, u16 value length, value)), u32 crc32;
///   chunks: "FRMS", u32 frames, u32 payload length, payload, u32 crc32 of the tag, counts and payload;
///           a frame is f32 frame time, u16 event count, events (u8 kind, then the kind's fields);
///   end:    "END!", u64 total frames, u32 crc32.
namespace replay_format {
inline constexpr char kMagic[8] = {'V', 'E', 'K', 'A', 'R', 'P', 'L', 'Y'};
inline constexpr uint16_t kVersion = 1;
inline constexpr char kFramesTag[4] = {'F', 'R', 'M', 'S'};
inline constexpr char kEndTag[4] = {'E', 'N', 'D', '!'};
/// Largest encoded event.
inline constexpr size_t kMaxEventBytes = 13;

void AppendHeader(std::vector<uint8_t>& out, const ReplayHeader& header);
/// Appends one frame to a chunk's payload.
void AppendFrame(std::vector<uint8_t>& payload, float frameTime, std::span<const ReplayEvent> events);
/// The 12 bytes before a chunk's payload.
void ChunkPrefix(uint8_t out[12], uint32_t frames, uint32_t payloadBytes);
/// The checksum of a chunk: over its prefix, then its payload.
uint32_t ChunkChecksum(const uint8_t prefix[12], std::span<const uint8_t> payload);
/// The 16 bytes that close a file.
void End(uint8_t out[16], uint64_t totalFrames);
}  // namespace replay_format

/// A whole replay, checked from end to end when it is opened, then read frame by frame in place.
class ReplayFile {
public:
    /// Checks every byte; none and `error` at the first fault.
    static std::optional<ReplayFile> Parse(std::vector<uint8_t> bytes, ReplayError& error, const ReplayLimits& limits = {});
    /// Reads and checks `path`; a missing, unreadable, non-plain or oversized file is refused at offset 0.
    static std::optional<ReplayFile> Load(const std::string& path, ReplayError& error, const ReplayLimits& limits = {});

    const ReplayHeader& header() const { return header_; }
    uint64_t frameCount() const { return frames_; }
    uint32_t maxEventsPerFrame() const { return maxEvents_; }

    /// Reads the frames in order; allocates nothing when `events` holds `maxEventsPerFrame()`.
    class Cursor {
    public:
        explicit Cursor(const ReplayFile& file) : file_(&file) {}
        /// The next frame, or false after the last.
        bool Next(float& frameTime, std::vector<ReplayEvent>& events);
        uint64_t framesRead() const { return read_; }

    private:
        const ReplayFile* file_;
        size_t chunk_ = 0;
        size_t at_ = 0;          // offset in the file
        uint32_t leftInChunk_ = 0;
        uint64_t read_ = 0;
    };

private:
    struct Chunk {
        size_t payload;  // offset of the first frame
        uint32_t frames;
    };
    std::vector<uint8_t> bytes_;
    ReplayHeader header_;
    std::vector<Chunk> chunks_;
    uint64_t frames_ = 0;
    uint32_t maxEvents_ = 0;
};

}  // namespace veka
