/*
 * Writes and reads the binary replay format: a header, chunks of frames and an end record, each
 * with its own CRC-32. The replay_format functions append these parts to byte buffers.
 * ReplayFile::Load checks the file's type and size and hands the bytes to Parse, which walks the
 * whole file once, validates it down to single events and notes where the chunks start.
 * Cursor::Next then decodes one frame at a time from the same bytes without repeating the checks,
 * so it depends on Parse having accepted them. Encoder and decoder share the field order, and a
 * change to one needs the same change in the other.
 */
#include "platform/input/ReplayFormat.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/input/Input.h"
#include "platform/services/AtomicFile.h"

namespace veka {

namespace rf = replay_format;
// Parse accepts up to maxHeldTouches fingers, while Input drops presses beyond kMaxTouches. Were
// the first larger, an accepted replay could lose touches when played.
static_assert(ReplayLimits{}.maxHeldTouches == Input::kMaxTouches, "a replay holds what the input can");

// The first entry with the key wins. A missing key gives an empty string, the same as a key stored
// with an empty value.
std::string ReplayHeader::Setting(const std::string& key) const {
    for (const auto& [k, v] : settings)
        if (k == key) return v;
    return {};
}

std::string ReplayError::Describe() const { return "offset " + std::to_string(offset) + ": " + reason; }

namespace {

using Kind = ReplayEvent::Kind;

void Put8(std::vector<uint8_t>& out, uint8_t v) { out.push_back(v); }
// Numbers are stored lowest byte first whatever the machine's own order: 0x1234 becomes 34 12.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void Put64(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
// Stores the float's bit pattern, so the value read back is exactly the one written, with no
// rounding.
void PutF(std::vector<uint8_t>& out, float v) { Put32(out, std::bit_cast<uint32_t>(v)); }
// Overwrites four existing bytes instead of appending; used for fixed-size records and for a
// length known only after its fields are written.
void Store32(uint8_t* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = uint8_t(v >> (8 * i));
}

uint32_t Crc(uint32_t crc, const uint8_t* data, size_t size) {
    // zlib takes 32-bit lengths; chunks and headers are bounded far below that.
    return uint32_t(crc32(uLong(crc), data, uInt(size)));
}

// Bounded reading over the file's bytes: every read is checked against what remains, and the first
// fault is kept with its offset.
class Reader {
public:
    // Keeps a view of the bytes and a reference to the error, so both must outlive the reader.
    // Offsets count from the start of the span, wherever reading begins.
    Reader(std::span<const uint8_t> bytes, ReplayError& error, size_t start = 0)
        : bytes_(bytes), error_(error), at_(start) {}

    size_t at() const { return at_; }
    size_t remaining() const { return bytes_.size() - at_; }
    bool failed() const { return failed_; }

    // Later faults do not replace the first one. Returns false so that a caller can return the
    // result directly.
    bool Fail(std::string reason, size_t offset) {
        if (!failed_) {
            failed_ = true;
            error_.offset = offset;
            error_.reason = std::move(reason);
        }
        return false;
    }
    // Must succeed before the reads below, which do no checking themselves. Comparing n with what
    // remains avoids the overflow that at_ + n could have.
    bool Need(size_t n, const char* what) {
        if (failed_) return false;
        if (n <= remaining()) return true;
        return Fail(std::string(what) + " needs " + std::to_string(n) + " bytes, " + std::to_string(remaining()) +
                        " remain (the file is truncated)",
                    at_);
    }
    uint8_t U8() { return bytes_[at_++]; }
    uint16_t U16() {
        const uint16_t v = uint16_t(bytes_[at_] | bytes_[at_ + 1] << 8);
        at_ += 2;
        return v;
    }
    uint32_t U32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(bytes_[at_ + size_t(i)]) << (8 * i);
        at_ += 4;
        return v;
    }
    uint64_t U64() {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= uint64_t(bytes_[at_ + size_t(i)]) << (8 * i);
        at_ += 8;
        return v;
    }
    float F32() { return std::bit_cast<float>(U32()); }
    void Skip(size_t n) { at_ += n; }
    std::string Text(size_t n) {
        std::string s(reinterpret_cast<const char*>(bytes_.data() + at_), n);
        at_ += n;
        return s;
    }
    // Looks at the next four bytes without moving past them.
    bool Tag(const char (&tag)[4]) const { return std::memcmp(bytes_.data() + at_, tag, 4) == 0; }
    // Takes offsets from the start of the span and ignores the current position, so it can cover
    // bytes already read.
    uint32_t CrcOf(size_t from, size_t to) const { return Crc(0, bytes_.data() + from, to - from); }

private:
    std::span<const uint8_t> bytes_;
    ReplayError& error_;
    size_t at_ = 0;
    bool failed_ = false;
};

// Decodes one event at the reader; `check` validates its fields (the first pass over the file).
bool ReadEvent(Reader& r, ReplayEvent& e, const ReplayLimits& limits, bool check) {
    // Faults in a field are reported at the event's first byte rather than at the field.
    const size_t start = r.at();
    if (!r.Need(1, "an event")) return false;
    const uint8_t kind = r.U8();
    e = ReplayEvent{};
    // The byte is not yet known to be a valid kind; a value without a case drops out of the switch
    // to the failure at the end.
    e.kind = Kind(kind);
    auto finite = [](float v) { return std::isfinite(v); };
    switch (e.kind) {
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
        case Kind::TouchCancel:
            if (!r.Need(12, "a touch event")) return false;
            // The id was written as its unsigned bit pattern, so the bytes FF FF FF FF come back
            // as -1, which the check refuses.
            e.id = int32_t(r.U32());
            e.position.x = r.F32();
            e.position.y = r.F32();
            if (check && e.id < 0) return r.Fail("negative finger id", start);
            if (check && !(finite(e.position.x) && finite(e.position.y)))
                return r.Fail("touch position is not a finite number", start);
            return true;
        case Kind::MousePosition:
            if (!r.Need(8, "a mouse event")) return false;
            e.position.x = r.F32();
            e.position.y = r.F32();
            if (check && !(finite(e.position.x) && finite(e.position.y)))
                return r.Fail("mouse position is not a finite number", start);
            return true;
        case Kind::MouseButton: {
            if (!r.Need(2, "a mouse button event")) return false;
            e.id = r.U8();
            const uint8_t down = r.U8();
            if (check && (e.id > 2 || down > 1)) return r.Fail("mouse button event out of range", start);
            e.down = down == 1;
            return true;
        }
        case Kind::Key: {
            if (!r.Need(3, "a key event")) return false;
            e.id = r.U16();
            const uint8_t down = r.U8();
            // Id 0 is KeyCode::None and is refused. The upper bound matters because the key
            // indexes arrays of KeyCode::Count entries in Input.
            if (check && (e.id <= 0 || e.id >= int32_t(KeyCode::Count) || down > 1))
                return r.Fail("key event out of range", start);
            e.down = down == 1;
            return true;
        }
        case Kind::Focus: {
            if (!r.Need(1, "a focus event")) return false;
            const uint8_t down = r.U8();
            if (check && down > 1) return r.Fail("focus event out of range", start);
            e.down = down == 1;
            return true;
        }
        case Kind::Age: return true;
        case Kind::Screen:
            if (!r.Need(12, "a screen event")) return false;
            // Width and height are whole numbers in the file and are carried in the position's
            // floats in memory.
            e.position.x = float(int32_t(r.U32()));
            e.position.y = float(int32_t(r.U32()));
            e.dpi = r.F32();
            // The dpi test is written as a negated range so that NaN, for which both comparisons
            // are false, is refused too.
            if (check && (e.position.x < 1 || e.position.y < 1 || e.position.x > float(limits.maxScreenSide) ||
                          e.position.y > float(limits.maxScreenSide) || !(e.dpi > 0.f && e.dpi < 10000.f)))
                return r.Fail("screen size out of range", start);
            return true;
    }
    return r.Fail("unknown event kind " + std::to_string(kind), start);
}

bool Holds(const std::vector<int32_t>& held, int32_t finger) {
    return std::find(held.begin(), held.end(), finger) != held.end();
}

// Smallest frame: its time and its event count.
constexpr size_t kFrameBytes = 6;
constexpr size_t kMinEventBytes = 2;

}  // namespace

namespace replay_format {

// The layout is 8 bytes of magic, version, reserved zero, field length, the fields and a checksum.
// Without settings the fields take 25 bytes and the whole header 16 + 25 + 4 = 45.
void AppendHeader(std::vector<uint8_t>& out, const ReplayHeader& h) {
    // Remembered because out may already hold data; the checksum covers this header alone.
    const size_t start = out.size();
    out.insert(out.end(), kMagic, kMagic + 8);
    Put16(out, kVersion);
    Put16(out, 0);
    const size_t lengthAt = out.size();
    // Placeholder for the length, filled in once the settings have been written.
    Put32(out, 0);
    const size_t fields = out.size();
    Put64(out, h.seed);
    Put32(out, uint32_t(h.screenWidth));
    Put32(out, uint32_t(h.screenHeight));
    PutF(out, h.dpi);
    PutF(out, h.frameTime);
    // The count has one byte, so settings past the 255th are left out.
    const size_t count = std::min<size_t>(h.settings.size(), 255);
    Put8(out, uint8_t(count));
    for (size_t i = 0; i < count; ++i) {
        const auto& [key, value] = h.settings[i];
        // Names are cut to what a one-byte length can state and values to what a two-byte length
        // can. A setting "a" = "bc" takes 1 + 1 + 2 + 2 = 6 bytes.
        const size_t k = std::min<size_t>(key.size(), 255), v = std::min<size_t>(value.size(), 65535);
        Put8(out, uint8_t(k));
        out.insert(out.end(), key.begin(), key.begin() + std::ptrdiff_t(k));
        Put16(out, uint16_t(v));
        out.insert(out.end(), value.begin(), value.begin() + std::ptrdiff_t(v));
    }
    // Has to come before the checksum, which covers the length as well.
    Store32(out.data() + lengthAt, uint32_t(out.size() - fields));
    Put32(out, Crc(0, out.data() + start, out.size() - start));
}

void AppendFrame(std::vector<uint8_t>& p, float frameTime, std::span<const ReplayEvent> events) {
    PutF(p, frameTime);
    // The count has 16 bits, so a caller must pass at most 65535 events; InputRecorder stops at
    // 4096.
    Put16(p, uint16_t(events.size()));
    for (const ReplayEvent& e : events) {
        Put8(p, uint8_t(e.kind));
        // Each case writes the fields that ReadEvent reads for that kind, in the same order. A
        // touch takes 1 + 12 = 13 bytes, so a frame with one touch takes 6 + 13 = 19.
        switch (e.kind) {
            case Kind::TouchDown:
            case Kind::TouchMove:
            case Kind::TouchUp:
            case Kind::TouchCancel:
                Put32(p, uint32_t(e.id));
                PutF(p, e.position.x);
                PutF(p, e.position.y);
                break;
            case Kind::MousePosition:
                PutF(p, e.position.x);
                PutF(p, e.position.y);
                break;
            case Kind::MouseButton:
                Put8(p, uint8_t(e.id));
                Put8(p, e.down ? 1 : 0);
                break;
            case Kind::Key:
                Put16(p, uint16_t(e.id));
                Put8(p, e.down ? 1 : 0);
                break;
            case Kind::Focus: Put8(p, e.down ? 1 : 0); break;
            // The kind byte says everything; no fields follow.
            case Kind::Age: break;
            case Kind::Screen:
                // Back from the position's floats to the whole numbers that ReadEvent expects.
                Put32(p, uint32_t(int32_t(e.position.x)));
                Put32(p, uint32_t(int32_t(e.position.y)));
                PutF(p, e.dpi);
                break;
        }
    }
}

void ChunkPrefix(uint8_t out[12], uint32_t frames, uint32_t payloadBytes) {
    std::memcpy(out, kFramesTag, 4);
    Store32(out + 4, frames);
    Store32(out + 8, payloadBytes);
}

// Continues the prefix's checksum over the payload, which gives the same result as one run over
// both. Damage to the frame count or the length is thus noticed too.
uint32_t ChunkChecksum(const uint8_t prefix[12], std::span<const uint8_t> payload) {
    return Crc(Crc(0, prefix, 12), payload.data(), payload.size());
}

void End(uint8_t out[16], uint64_t totalFrames) {
    std::memcpy(out, kEndTag, 4);
    // Low half first, then high half: together the eight bytes that Reader::U64 puts back into one
    // number.
    Store32(out + 4, uint32_t(totalFrames));
    Store32(out + 8, uint32_t(totalFrames >> 32));
    Store32(out + 12, Crc(0, out, 12));
}

}  // namespace replay_format

std::optional<ReplayFile> ReplayFile::Load(const std::string& path, ReplayError& error, const ReplayLimits& limits) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Follows links, so a link to a plain file is accepted. The error code form reports failures
    // without throwing.
    const fs::file_status status = fs::status(path, ec);
    error.offset = 0;
    if (ec || !fs::exists(status)) {
        error.reason = "cannot be read (no such file)";
        return std::nullopt;
    }
    // Directories, pipes and devices stop here, before a size is asked for or anything is read.
    if (!fs::is_regular_file(status)) {
        error.reason = "is not a plain file";
        return std::nullopt;
    }
    const uintmax_t size = fs::file_size(path, ec);
    // Tested before reading, so an oversized file is not brought into memory. The message names
    // the smaller of the two limits, shifted by 20 bits to turn bytes into MiB.
    if (ec || size > limits.maxFileBytes || size > AtomicFile::kMaxReadBytes) {
        error.reason = "larger than the " + std::to_string(std::min<uintmax_t>(limits.maxFileBytes, AtomicFile::kMaxReadBytes) >> 20) +
                       " MiB a replay may hold";
        return std::nullopt;
    }
    std::optional<std::string> text = AtomicFile::Read(path);
    if (!text) {
        error.reason = "cannot be read";
        return std::nullopt;
    }
    return Parse(std::vector<uint8_t>(text->begin(), text->end()), error, limits);
}

// Returns a file only when every check has passed; otherwise nothing, with the first fault and its
// offset in error.
std::optional<ReplayFile> ReplayFile::Parse(std::vector<uint8_t> bytes, ReplayError& error, const ReplayLimits& limits) {
    ReplayFile file;
    file.bytes_ = std::move(bytes);
    // Repeated here because Parse can be called with bytes that did not come through Load.
    if (file.bytes_.size() > limits.maxFileBytes) {
        error = {0, "larger than a replay may be"};
        return std::nullopt;
    }
    Reader r(file.bytes_, error);

    // Header.
    if (!r.Need(16, "the header")) return std::nullopt;
    if (std::memcmp(file.bytes_.data(), rf::kMagic, 8) != 0) {
        r.Fail("not a replay (no \"VEKARPLY\" tag)", 0);
        return std::nullopt;
    }
    r.Skip(8);
    const uint16_t version = r.U16();
    // Checked before the rest of the header, whose layout depends on the version.
    if (version != rf::kVersion) {
        r.Fail(version > rf::kVersion ? "version " + std::to_string(version) + " is newer than this program reads (" +
                                            std::to_string(rf::kVersion) + ")"
                                      : "unknown version " + std::to_string(version),
               8);
        return std::nullopt;
    }
    if (r.U16() != 0) {
        r.Fail("reserved header field is not 0", 10);
        return std::nullopt;
    }
    const uint32_t length = r.U32();
    const size_t fields = r.at();
    // 25 bytes of fixed fields (8 + 4 + 4 + 4 + 4 + 1), plus for each setting 3 bytes of lengths
    // and a name and a value of the largest size allowed.
    const size_t maxHeader = 25 + size_t(limits.maxSettings) * (3 + 2 * size_t(limits.maxSettingBytes));
    if (length > maxHeader) {
        r.Fail("header of " + std::to_string(length) + " bytes is longer than " + std::to_string(maxHeader), 12);
        return std::nullopt;
    }
    // The 4 extra bytes are the checksum after the fields. From here on the whole header is known
    // to be present, so inHeader needs to compare with the declared length alone.
    if (!r.Need(size_t(length) + 4, "the header")) return std::nullopt;
    const size_t fieldsEnd = fields + length;
    // Every field must lie inside the declared length.
    auto inHeader = [&](size_t n, const char* what) {
        if (r.at() + n <= fieldsEnd) return true;
        return r.Fail(std::string(what) + " runs past the header's " + std::to_string(length) + " bytes", r.at());
    };
    ReplayHeader& h = file.header_;
    if (!inHeader(25, "the header fields")) return std::nullopt;
    h.seed = r.U64();
    h.screenWidth = int32_t(r.U32());
    h.screenHeight = int32_t(r.U32());
    h.dpi = r.F32();
    h.frameTime = r.F32();
    const uint8_t count = r.U8();
    if (count > limits.maxSettings) {
        // The count is the last of the fixed fields, 24 bytes after their start.
        r.Fail(std::to_string(count) + " settings, more than " + std::to_string(limits.maxSettings), fields + 24);
        return std::nullopt;
    }
    for (uint8_t i = 0; i < count; ++i) {
        if (!inHeader(1, "a setting")) return std::nullopt;
        const size_t keyAt = r.at();
        const uint8_t k = r.U8();
        if (k > limits.maxSettingBytes) {
            r.Fail("setting name longer than " + std::to_string(limits.maxSettingBytes) + " bytes", keyAt);
            return std::nullopt;
        }
        // Covers the name and the two-byte length of the value behind it.
        if (!inHeader(size_t(k) + 2, "a setting")) return std::nullopt;
        std::string key = r.Text(k);
        const size_t valueAt = r.at();
        const uint16_t v = r.U16();
        if (v > limits.maxSettingBytes) {
            r.Fail("setting value longer than " + std::to_string(limits.maxSettingBytes) + " bytes", valueAt);
            return std::nullopt;
        }
        if (!inHeader(v, "a setting")) return std::nullopt;
        h.settings.emplace_back(std::move(key), r.Text(v));
    }
    // The settings must fill the declared length exactly; bytes left over are a fault.
    if (r.at() != fieldsEnd) {
        r.Fail("header holds " + std::to_string(fieldsEnd - r.at()) + " bytes past its fields", r.at());
        return std::nullopt;
    }
    // Runs from the first byte of the file, magic and length included, to the end of the fields.
    if (r.U32() != r.CrcOf(0, fieldsEnd)) {
        r.Fail("header checksum mismatch (the file is damaged)", fieldsEnd);
        return std::nullopt;
    }
    const auto side = [&](int32_t v) { return v >= 1 && v <= limits.maxScreenSide; };
    // A matching checksum says the bytes are as written, not that they make sense, so the ranges
    // are still tested. The negated forms also refuse NaN.
    if (!side(h.screenWidth) || !side(h.screenHeight) || !(h.dpi > 0.f && h.dpi < 10000.f) ||
        !(h.frameTime >= 0.f && h.frameTime <= limits.maxFrameTime)) {
        r.Fail("header screen or frame time out of range", fields + 8);
        return std::nullopt;
    }

    // Chunks of frames, then the end record.
    std::vector<int32_t> held;
    // Lives outside the loop because a finger can stay down across frames and chunks.
    held.reserve(limits.maxHeldTouches);
    while (true) {
        const size_t chunkAt = r.at();
        // The end record is the one proper way out, so running out of bytes here means the tail is
        // gone, even if the last chunk was complete.
        if (r.remaining() == 0) {
            r.Fail("the file ends before its end record (it is truncated)", chunkAt);
            return std::nullopt;
        }
        if (!r.Need(4, "a chunk tag")) return std::nullopt;
        // Tested before the frames tag. A recording without a single frame has its end record
        // right after the header and is accepted.
        if (r.Tag(rf::kEndTag)) {
            if (!r.Need(16, "the end record")) return std::nullopt;
            r.Skip(4);
            const uint64_t total = r.U64();
            // Covers the tag and the total, the 12 bytes before the stored checksum.
            if (r.U32() != r.CrcOf(chunkAt, chunkAt + 12)) {
                r.Fail("end record checksum mismatch (the file is damaged)", chunkAt);
                return std::nullopt;
            }
            // Finds whole chunks that are absent or repeated, which the chunks' own checksums
            // cannot show.
            if (total != file.frames_) {
                r.Fail("end record counts " + std::to_string(total) + " frames, the chunks hold " +
                           std::to_string(file.frames_),
                       chunkAt + 4);
                return std::nullopt;
            }
            if (r.remaining() != 0) {
                r.Fail(std::to_string(r.remaining()) + " bytes after the end record", r.at());
                return std::nullopt;
            }
            return file;
        }
        if (!r.Tag(rf::kFramesTag)) {
            r.Fail("unknown chunk tag", chunkAt);
            return std::nullopt;
        }
        if (!r.Need(12, "a chunk")) return std::nullopt;
        r.Skip(4);
        const uint32_t frames = r.U32();
        const uint32_t payload = r.U32();
        // Bounds the length before it is used in any offset or checksum.
        if (payload > limits.maxChunkBytes) {
            r.Fail("chunk of " + std::to_string(payload) + " bytes is longer than " + std::to_string(limits.maxChunkBytes),
                   chunkAt + 8);
            return std::nullopt;
        }
        // A frame takes at least 6 bytes, so a payload of 64 holds 10 at most and a count of 11 is
        // refused. This also bounds the loop below before it starts.
        if (frames == 0 || frames > payload / kFrameBytes) {
            r.Fail("chunk of " + std::to_string(payload) + " bytes cannot hold " + std::to_string(frames) + " frames",
                   chunkAt + 4);
            return std::nullopt;
        }
        if (!r.Need(size_t(payload) + 4, "a chunk")) return std::nullopt;
        const size_t payloadAt = r.at();
        // A second reader fetches the checksum behind the payload, leaving r at the payload's
        // start. The Need above covered these 4 bytes.
        const uint32_t stored = Reader(file.bytes_, error, payloadAt + payload).U32();
        if (stored != rf::ChunkChecksum(file.bytes_.data() + chunkAt, std::span(file.bytes_).subspan(payloadAt, payload))) {
            r.Fail("chunk checksum mismatch (the file is damaged)", chunkAt);
            return std::nullopt;
        }
        // Each frame and event is checked against the chunk's own end, and the fingers held against the cap.
        const size_t payloadEnd = payloadAt + payload;
        // The span ends with the payload, so a frame that runs over fails here instead of reading
        // the checksum or the next chunk as events. It still begins at the file's start, which
        // keeps reported offsets true to the file.
        Reader p(std::span(file.bytes_).first(payloadEnd), error, payloadAt);
        for (uint32_t f = 0; f < frames; ++f) {
            const size_t frameAt = p.at();
            if (!p.Need(kFrameBytes, "a frame")) return std::nullopt;
            const float dt = p.F32();
            if (!(dt >= 0.f && dt <= limits.maxFrameTime)) {
                p.Fail("frame time out of range", frameAt);
                return std::nullopt;
            }
            const uint16_t events = p.U16();
            if (events > limits.maxEventsPerFrame || size_t(events) * kMinEventBytes > p.remaining()) {
                p.Fail(std::to_string(events) + " events cannot fit in the frame", frameAt + 4);
                return std::nullopt;
            }
            // Keeps the largest event count of a single frame in the file.
            file.maxEvents_ = std::max<uint32_t>(file.maxEvents_, events);
            for (uint16_t i = 0; i < events; ++i) {
                ReplayEvent e;
                const size_t eventAt = p.at();
                if (!ReadEvent(p, e, limits, true)) return std::nullopt;
                // A repeated press of a finger already held is not counted again, just as Input
                // keeps one touch for it.
                if (e.kind == Kind::TouchDown && !Holds(held, e.id)) {
                    if (held.size() >= limits.maxHeldTouches) {
                        p.Fail("a finger goes down while " + std::to_string(held.size()) +
                                   " are held, more than a screen tracks",
                               eventAt);
                        return std::nullopt;
                    }
                    held.push_back(e.id);
                } else if (e.kind == Kind::TouchUp || e.kind == Kind::TouchCancel) {
                    // Lifting a finger that is not held changes nothing.
                    std::erase(held, e.id);
                }
            }
        }
        // The frames must use up the payload exactly, or the count and the length disagree.
        if (p.at() != payloadEnd) {
            p.Fail(std::to_string(payloadEnd - p.at()) + " bytes past the chunk's last frame", p.at());
            return std::nullopt;
        }
        // Just the payload's offset and frame count are kept; Next decodes the events again from
        // the bytes.
        file.chunks_.push_back(Chunk{payloadAt, frames});
        file.frames_ += frames;
        // Moves r over the payload, which p has read, and over the checksum to the next tag.
        r.Skip(size_t(payload) + 4);
    }
}

// Fills events with the next frame's changes, replacing what was there; the caller's vector keeps
// its storage from frame to frame. Returns false after the last frame and then leaves frameTime as
// it was.
bool ReplayFile::Cursor::Next(float& frameTime, std::vector<ReplayEvent>& events) {
    events.clear();
    // Moves to the next chunk when the current one is used up, and also on the first call if
    // nothing has been loaded yet.
    while (leftInChunk_ == 0) {
        if (chunk_ >= file_->chunks_.size()) return false;
        at_ = file_->chunks_[chunk_].payload;
        leftInChunk_ = file_->chunks_[chunk_].frames;
        ++chunk_;
    }
    // Checked when the file was opened: the reads below stay inside it.
    ReplayError unused;
    Reader in(file_->bytes_, unused, at_);
    frameTime = in.F32();
    const uint16_t count = in.U16();
    for (uint16_t i = 0; i < count; ++i) {
        ReplayEvent e;
        // Validation is off because Parse did it; the default limits are passed to complete the
        // call and are not consulted.
        ReadEvent(in, e, ReplayLimits{}, false);
        events.push_back(e);
    }
    // Frames differ in size, so the start of the next one is known only after this one is decoded.
    at_ = in.at();
    --leftInChunk_;
    ++read_;
    return true;
}

}  // namespace veka
