#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/InputListener.h"
#include "platform/input/ReplayFormat.h"

namespace veka {

/// Records a run for replay: every change fed to `Input` in order, the screen and focus changes, and each
/// frame's time. Frames collect in a reserved buffer written out in checksummed chunks; the file appears
/// under its name only when `Finish` closes it, so a run cut short leaves no half replay behind.
class InputRecorder : public EngineSystem, public InputListener {
public:
    /// Bytes of frames gathered before a chunk is written.
    static constexpr size_t kChunkBytes = 64 * 1024;

    /// Starts recording into `path` (written as "<path>.part" until it ends); null and `error` when the file
    /// cannot be created. `header`'s screen is taken from `Screen` now.
    static InputRecorder* Install(Engine& engine, const std::string& path, ReplayHeader header, std::string& error);

    InputRecorder(Engine& engine, std::FILE* file, std::string path, const ReplayHeader& header);
    ~InputRecorder() override;

    /// Writes what is left and the end record, and gives the file its name; false (and `error`) when the disk
    /// refused. Later frames are not recorded.
    bool Finish(std::string* error = nullptr);
    bool recording() const { return file_ != nullptr; }
    uint64_t framesRecorded() const { return frames_; }

    void OnTouch(const TouchEvent& event) override;
    void OnMousePosition(Vector2 position) override;
    void OnMouseButton(int button, bool down) override;
    void OnKey(KeyCode key, bool down) override;
    void OnBeginFrame() override;

    void BeginFrame() override;
    /// Closes the frame with its time.
    void Render() override;
    /// After the systems that feed input.
    int Order() const override { return -150; }

private:
    void Add(const ReplayEvent& event);
    bool WriteChunk();
    bool Fail(const std::string& what);

    Engine& engine_;
    std::FILE* file_;
    std::string path_;
    std::vector<ReplayEvent> events_;
    std::vector<uint8_t> payload_;
    uint32_t chunkFrames_ = 0;
    uint64_t frames_ = 0;
    int32_t width_, height_;
    float dpi_;
    bool focused_;
    bool overflowed_ = false;
    std::string error_;
};

}  // namespace veka
