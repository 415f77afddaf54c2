/*
 * Writes the input changes of a run to a replay file as they happen. Install opens the partial
 * file and adds the recorder to the engine; the constructor writes the header and registers as the
 * listener of Input. The listener callbacks and BeginFrame queue events, Render packs the queue
 * with the frame's time into a payload, and WriteChunk sends that to the file once it is large
 * enough. Finish writes the rest and the end record, then renames the file. A null file_ means
 * recording has stopped, whether by Finish or by Fail.
 */
#include "platform/input/InputRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/services/Log.h"

namespace veka {

namespace {
// A frame's changes: enough for a busy frame; a frame past it stops the recording.
constexpr size_t kEventCapacity = 4096;
}  // namespace

// The header is taken by value because its screen fields are overwritten with the current ones.
InputRecorder* InputRecorder::Install(Engine& engine, const std::string& path, ReplayHeader header, std::string& error) {
    header.screenWidth = Screen::width;
    header.screenHeight = Screen::height;
    header.dpi = Screen::dpi;
    // A new file of our own: a stale one, or a link planted in its place, is removed rather than written through.
    const std::string part = path + ".part";
    ::unlink(part.c_str());
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!file) {
        if (fd >= 0) ::close(fd);
        error = path + ": cannot be created (" + std::strerror(errno) + ")";
        return nullptr;
    }
    auto* recorder = engine.AddSystem(std::make_unique<InputRecorder>(engine, file, path, header));
    // The constructor cannot return an error, so a header that failed to write shows as a recorder
    // that is not recording, with the reason in error_.
    if (!recorder->recording()) {
        error = recorder->error_;
        return nullptr;
    }
    return recorder;
}

// Takes over the open file: the destructor, Fail or Finish closes it. The header's screen and the
// present focus become the baseline that BeginFrame compares with.
InputRecorder::InputRecorder(Engine& engine, std::FILE* file, std::string path, const ReplayHeader& header)
    : engine_(engine), file_(file), path_(std::move(path)), width_(header.screenWidth), height_(header.screenHeight),
      dpi_(header.dpi), focused_(engine.applicationFocused()) {
    events_.reserve(kEventCapacity);
    // A frame is appended while the payload is still below kChunkBytes, so this holds the largest
    // case without reallocating: that, 6 bytes of frame time and event count, and a full queue of
    // events.
    payload_.reserve(kChunkBytes + 6 + kEventCapacity * replay_format::kMaxEventBytes);
    std::vector<uint8_t> head;
    replay_format::AppendHeader(head, header);
    if (std::fwrite(head.data(), 1, head.size(), file_) != head.size()) {
        Fail("cannot be written");
        return;
    }
    // Registered last, so no change is queued for a file whose header failed.
    Input::SetListener(this);
}

InputRecorder::~InputRecorder() {
    // Another listener may have been set since; it is left in place.
    if (Input::listener() == this) Input::SetListener(nullptr);
    if (file_) {
        // Never finished: the partial file goes.
        std::fclose(file_);
        std::remove((path_ + ".part").c_str());
    }
}

// Needs an open file_. Returns false so that callers can pass the result straight on, and adds the
// system's error text when errno is set.
bool InputRecorder::Fail(const std::string& what) {
    error_ = path_ + ": " + what + (errno ? std::string(" (") + std::strerror(errno) + ")" : "");
    Log::Error("replay recording stopped: " + error_);
    if (Input::listener() == this) Input::SetListener(nullptr);
    std::fclose(file_);
    std::remove((path_ + ".part").c_str());
    file_ = nullptr;
    return false;
}

void InputRecorder::Add(const ReplayEvent& e) {
    if (!file_) return;
    if (events_.size() >= kEventCapacity) {
        // Marks the frame as incomplete instead of losing the change quietly; Render then ends the
        // recording.
        overflowed_ = true;
        return;
    }
    events_.push_back(e);
}

void InputRecorder::OnTouch(const TouchEvent& t) {
    using K = ReplayEvent::Kind;
    const K kind = t.phase == TouchPhase::Began   ? K::TouchDown
                   : t.phase == TouchPhase::Ended ? K::TouchUp
                   : t.phase == TouchPhase::Canceled ? K::TouchCancel
                                                     : K::TouchMove;
    // Moves of one finger in a row: `Input` keeps only the last.
    if (kind == K::TouchMove && !events_.empty() && events_.back().kind == K::TouchMove && events_.back().id == t.fingerId) {
        // Just the newest entry is compared, which keeps the order between fingers: moves of
        // fingers 0, 0, 1, 0 are stored as 0, 1, 0.
        events_.back().position = t.position;
        return;
    }
    Add(ReplayEvent{kind, t.fingerId, false, t.position, 0.f});
}

void InputRecorder::OnMousePosition(Vector2 position) {
    if (!events_.empty() && events_.back().kind == ReplayEvent::Kind::MousePosition) {
        // A later position replaces an earlier one in Input too, so a run of them needs one entry.
        events_.back().position = position;
        return;
    }
    Add(ReplayEvent{ReplayEvent::Kind::MousePosition, 0, false, position, 0.f});
}

void InputRecorder::OnMouseButton(int button, bool down) {
    Add(ReplayEvent{ReplayEvent::Kind::MouseButton, button, down, {0, 0}, 0.f});
}

void InputRecorder::OnKey(KeyCode key, bool down) {
    if (key == KeyCode::None || key >= KeyCode::Count) return;  // `Input` ignores it too
    Add(ReplayEvent{ReplayEvent::Kind::Key, int32_t(key), down, {0, 0}, 0.f});
}

void InputRecorder::OnBeginFrame() {
    // Only a second start within one engine frame matters: the changes fed before it aged.
    if (!events_.empty()) Add(ReplayEvent{ReplayEvent::Kind::Age, 0, false, {0, 0}, 0.f});
}

void InputRecorder::BeginFrame() {
    if (!file_) return;
    // Compared with the last recorded values, so an event is queued when one of the three changes.
    // Width and height travel in the event's position.
    if (Screen::width != width_ || Screen::height != height_ || Screen::dpi != dpi_) {
        width_ = Screen::width;
        height_ = Screen::height;
        dpi_ = Screen::dpi;
        Add(ReplayEvent{ReplayEvent::Kind::Screen, 0, false, Vector2(float(width_), float(height_)), dpi_});
    }
    if (engine_.applicationFocused() != focused_) {
        focused_ = engine_.applicationFocused();
        Add(ReplayEvent{ReplayEvent::Kind::Focus, 0, focused_, {0, 0}, 0.f});
    }
}

void InputRecorder::Render() {
    if (!file_) return;
    if (overflowed_) {
        // The frame cannot be kept whole: the replay ends with the frame before.
        Log::Error("replay recording stopped: more than " + std::to_string(kEventCapacity) +
                   " input changes in one frame");
        events_.clear();
        // Chunks already gathered are still written, and the file gets its end record and its
        // name.
        Finish();
        return;
    }
    // A frame without input is stored as well, since its time matters to the replay; it takes 6
    // bytes.
    replay_format::AppendFrame(payload_, Time::unscaledDeltaTime, events_);
    events_.clear();
    ++chunkFrames_;
    ++frames_;
    // Checked after the append, so a chunk can exceed kChunkBytes by part of a frame. With no
    // input at all, 65536 / 6 gives a chunk after 10923 frames.
    if (payload_.size() >= kChunkBytes) WriteChunk();
}

bool InputRecorder::WriteChunk() {
    // ReplayFile::Parse refuses a chunk of 0 frames, so none is written.
    if (chunkFrames_ == 0) return true;
    uint8_t prefix[12];
    replay_format::ChunkPrefix(prefix, chunkFrames_, uint32_t(payload_.size()));
    uint8_t crc[4];
    const uint32_t sum = replay_format::ChunkChecksum(prefix, payload_);
    // Lowest byte first, like the other numbers in the file: 0x12345678 becomes 78 56 34 12.
    for (int i = 0; i < 4; ++i) crc[i] = uint8_t(sum >> (8 * i));
    // Cleared so that Fail does not report an error left over from an earlier call.
    errno = 0;
    if (std::fwrite(prefix, 1, 12, file_) != 12 || std::fwrite(payload_.data(), 1, payload_.size(), file_) != payload_.size() ||
        std::fwrite(crc, 1, 4, file_) != 4)
        return Fail("cannot be written");
    payload_.clear();
    chunkFrames_ = 0;
    return true;
}

bool InputRecorder::Finish(std::string* error) {
    // Already stopped, by an earlier Finish or a failure; error_ holds the reason if there was
    // one.
    if (!file_) {
        if (error) *error = error_;
        return false;
    }
    if (!WriteChunk()) {
        if (error) *error = error_;
        return false;
    }
    uint8_t end[16];
    replay_format::End(end, frames_);
    errno = 0;
    // The data is pushed to the disk before the rename, so the final name is not given to a file
    // whose contents are still in memory.
    const bool written = std::fwrite(end, 1, 16, file_) == 16 && std::fflush(file_) == 0 && ::fsync(fileno(file_)) == 0;
    if (!written) {
        Fail("cannot be written");
        if (error) *error = error_;
        return false;
    }
    if (Input::listener() == this) Input::SetListener(nullptr);
    std::fclose(file_);
    file_ = nullptr;
    if (std::rename((path_ + ".part").c_str(), path_.c_str()) != 0) {
        error_ = path_ + ": cannot be renamed into place (" + std::strerror(errno) + ")";
        std::remove((path_ + ".part").c_str());
        if (error) *error = error_;
        return false;
    }
    return true;
}

}  // namespace veka
