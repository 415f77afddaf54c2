#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/ReplayFormat.h"

namespace veka {

/// Plays a checked replay back: the recorded seed and screen at once, then per frame its screen and focus
/// changes and its time (`BeforeFrame`, called by the main loop before each frame) and its input, fed to
/// `Input` in the recorded order where the input feeders run. Nothing is read from the disk while it plays.
class InputReplayer : public EngineSystem {
public:
    static constexpr int kOrder = -200;

    /// Seeds the shared random generator and sets the screen from the replay's header.
    InputReplayer(Engine& engine, ReplayFile file);
    static InputReplayer& Install(Engine& engine, ReplayFile file);

    /// Prepares the next frame: applies its screen and focus changes and gives its time; false once every
    /// recorded frame has been played.
    bool BeforeFrame(float& frameTime);
    bool finished() const { return finished_; }
    uint64_t framesPlayed() const { return cursor_.framesRead(); }
    const ReplayFile& file() const { return file_; }

    void BeginFrame() override;
    int Order() const override { return kOrder; }

private:
    void ApplyScreen() const;

    Engine& engine_;
    ReplayFile file_;
    ReplayFile::Cursor cursor_;
    std::vector<ReplayEvent> events_;
    float frameTime_ = 0.f;
    bool prepared_ = false;
    bool finished_ = false;
    int32_t width_, height_;
    float dpi_;
};

}  // namespace veka
