/*
 * Checks the replay file format and the recorder and replayer built on it. The format tests
 * assemble files in memory from a header, checksummed chunks of frames and an end record, then
 * expect the parser either to return the same events or to refuse with the offset and the reason.
 * The run tests use a live engine: a recorder writes to a temporary ".part" file that becomes the
 * final file on Finish, and a replayer feeds that file to a fresh engine. A probe turns the input
 * visible in a frame into text, so two runs can be compared frame by frame.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputReplayer.h"
#include "platform/input/InputSimulator.h"
#include "platform/input/ReplayFormat.h"
#include "platform/render/Screen.h"
#include "platform/services/Random.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

namespace rf = replay_format;
using Kind = ReplayEvent::Kind;

// A small file with every kind of event, in two chunks.
std::vector<uint8_t> SampleFile(ReplayHeader& header, std::vector<std::vector<ReplayEvent>>& frames) {
    // Both parameters are filled with what goes into the file, so a caller can compare the parsed
    // result with them.
    header.seed = 0x1234567890abcdefull;
    header.screenWidth = 1280;
    header.screenHeight = 720;
    header.dpi = 96.f;
    header.frameTime = 1.f / 60.f;
    header.settings = {{"scene", "practice"}, {"mode", "ELITE"}, {"empty", ""}};
    // The middle frame has no events on purpose of coverage: an empty frame must still be stored
    // with its time.
    frames = {
        {{Kind::TouchDown, 0, false, {10, 20}, 0}, {Kind::TouchMove, 0, false, {15, 40}, 0}},
        {},
        {{Kind::TouchUp, 0, false, {15, 40}, 0}, {Kind::TouchCancel, 3, false, {1, 2}, 0},
         {Kind::MousePosition, 0, false, {640.5f, 360.25f}, 0}, {Kind::MouseButton, 1, true, {0, 0}, 0},
         {Kind::Key, int32_t(KeyCode::Escape), true, {0, 0}, 0}, {Kind::Focus, 0, false, {0, 0}, 0},
         {Kind::Screen, 0, false, {1920, 1080}, 160.f}},
    };
    std::vector<uint8_t> out;
    rf::AppendHeader(out, header);
    // Writes the frames from `from` up to but not including `to` as one chunk: 12 bytes of prefix,
    // the payload and a 4-byte checksum.
    auto chunk = [&](size_t from, size_t to) {
        std::vector<uint8_t> payload;
        // Frame times come to 16, 17 and 18 ms; as they differ, a swapped or repeated frame shows
        // up when read back.
        for (size_t f = from; f < to; ++f) rf::AppendFrame(payload, 0.016f + float(f) * 0.001f, frames[f]);
        uint8_t prefix[12];
        rf::ChunkPrefix(prefix, uint32_t(to - from), uint32_t(payload.size()));
        // The checksum covers the prefix as well as the payload, so the prefix must be filled in
        // first.
        const uint32_t crc = rf::ChunkChecksum(prefix, payload);
        out.insert(out.end(), prefix, prefix + 12);
        out.insert(out.end(), payload.begin(), payload.end());
        // Lowest byte first, whatever the byte order of the machine.
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(crc >> (8 * i)));
    };
    // The split falls after the second frame, so a reader has to carry on across a chunk boundary.
    chunk(0, 2);
    chunk(2, 3);
    uint8_t end[16];
    // The end record takes the frame total of the whole file, not that of the last chunk.
    rf::End(end, frames.size());
    out.insert(out.end(), end, end + 16);
    return out;
}

TEST(ReplayFormat, ReadsBackWhatItWrote) {
    ReplayHeader header;
    std::vector<std::vector<ReplayEvent>> frames;
    ReplayError error;
    auto file = ReplayFile::Parse(SampleFile(header, frames), error);
    ASSERT_TRUE(file) << error.Describe();
    EXPECT_EQ(file->header().seed, header.seed);
    EXPECT_EQ(file->header().screenWidth, 1280);
    EXPECT_EQ(file->header().screenHeight, 720);
    EXPECT_EQ(file->header().settings, header.settings);
    EXPECT_EQ(file->header().Setting("mode"), "ELITE");
    ASSERT_EQ(file->frameCount(), 3u);
    ReplayFile::Cursor cursor(*file);
    std::vector<ReplayEvent> events;
    float dt = 0;
    for (size_t f = 0; f < frames.size(); ++f) {
        ASSERT_TRUE(cursor.Next(dt, events));
        EXPECT_FLOAT_EQ(dt, 0.016f + float(f) * 0.001f);
        EXPECT_EQ(events, frames[f]) << "frame " << f;
    }
    // After the last frame the cursor reports the end instead of starting over.
    EXPECT_FALSE(cursor.Next(dt, events));
}

TEST(ReplayFormat, EveryCutAndEveryFlippedBitIsRefused) {
    ReplayHeader header;
    std::vector<std::vector<ReplayEvent>> frames;
    const std::vector<uint8_t> whole = SampleFile(header, frames);
    // Tries each length short of the whole, including none at all. The offset may equal the cut
    // length, since that is where the first absent byte would be.
    for (size_t size = 0; size < whole.size(); ++size) {
        ReplayError error;
        EXPECT_FALSE(ReplayFile::Parse(std::vector<uint8_t>(whole.begin(), whole.begin() + std::ptrdiff_t(size)), error))
            << "cut at " << size;
        EXPECT_LE(error.offset, size);
        EXPECT_FALSE(error.reason.empty());
    }
    // Flips each bit in turn, header and end record included. A changed seed or setting would
    // still look plausible, so range checks alone could not pass this test.
    for (size_t byte = 0; byte < whole.size(); ++byte)
        for (int bit = 0; bit < 8; ++bit) {
            std::vector<uint8_t> damaged = whole;
            damaged[byte] ^= uint8_t(1u << bit);
            ReplayError error;
            EXPECT_FALSE(ReplayFile::Parse(damaged, error)) << "byte " << byte << " bit " << bit;
            EXPECT_LT(error.offset, whole.size());
        }
}

// A chunk holding `payload` as given, with a correct checksum, after a valid header.
std::vector<uint8_t> WithChunk(const std::vector<uint8_t>& payload, uint32_t frames, uint32_t declaredBytes) {
    ReplayHeader header;
    // The header has to be acceptable, so that a refusal comes from the chunk under test.
    header.screenWidth = 800;
    header.screenHeight = 600;
    header.dpi = 96.f;
    std::vector<uint8_t> out;
    rf::AppendHeader(out, header);
    uint8_t prefix[12];
    // Both numbers are written as given, even when they contradict the payload. The checksum is
    // then taken over that prefix, so the parser has to object to the numbers themselves and not
    // to a damaged chunk.
    rf::ChunkPrefix(prefix, frames, declaredBytes);
    const uint32_t crc = rf::ChunkChecksum(prefix, payload);
    out.insert(out.end(), prefix, prefix + 12);
    out.insert(out.end(), payload.begin(), payload.end());
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(crc >> (8 * i)));
    uint8_t end[16];
    rf::End(end, frames);
    out.insert(out.end(), end, end + 16);
    return out;
}

// Encodes one frame: 4 bytes of time, 2 bytes of event count, then the events. A frame without
// events is therefore 6 bytes long, and its first event would start at offset 6.
std::vector<uint8_t> Frame(float dt, std::vector<ReplayEvent> events) {
    std::vector<uint8_t> p;
    rf::AppendFrame(p, dt, events);
    return p;
}

TEST(ReplayFormat, HostileCountsAndValuesAreRefusedWithTheirPlace) {
    // Measures the header by writing one. It has no settings, like the header in WithChunk, so the
    // chunk starts at the same offset in both.
    const size_t chunkAt = [] {
        std::vector<uint8_t> h;
        ReplayHeader header;
        rf::AppendHeader(h, header);
        return h.size();
    }();
    const size_t payloadAt = chunkAt + 12;
    std::vector<uint8_t> manyEvents = Frame(0.016f, {});
    // The event count sits at bytes 4 and 5, behind the frame time.
    manyEvents[4] = 0xff;  // 65535 events in a frame of six bytes
    manyEvents[5] = 0xff;
    const std::vector<uint8_t> good = Frame(0.016f, {{Kind::TouchDown, 1, false, {1, 1}, 0}});
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        size_t offset;
        const char* reason;
    };
    // Offsets point at the offending field. In the prefix the frame count is at 4 and the payload
    // length at 8; in the payload the time is at 0, the event count at 4 and the first event at 6.
    // The first case claims 5 frames in 19 bytes, although even empty frames would need 5 × 6 =
    // 30.
    const std::vector<Case> cases = {
        {"too many frames for the bytes", WithChunk(good, 5, uint32_t(good.size())), chunkAt + 4, "cannot hold 5 frames"},
        {"a chunk longer than allowed", WithChunk(good, 1, 2u << 20), chunkAt + 8, "is longer than"},
        {"more events than the frame holds", WithChunk(manyEvents, 1, uint32_t(manyEvents.size())), payloadAt + 4,
         "events cannot fit"},
        {"a negative frame time", WithChunk(Frame(-1.f, {}), 1, 6), payloadAt, "frame time out of range"},
        {"a key code out of range", WithChunk(Frame(0.01f, {{Kind::Key, 9999, true, {0, 0}, 0}}), 1, 10), payloadAt + 6,
         "key event out of range"},
        {"a position that is not a number",
         WithChunk(Frame(0.01f, {{Kind::TouchMove, 0, false, {std::nanf(""), 0}, 0}}), 1, 19), payloadAt + 6,
         "not a finite number"},
        {"a negative finger", WithChunk(Frame(0.01f, {{Kind::TouchDown, -4, false, {0, 0}, 0}}), 1, 19), payloadAt + 6,
         "negative finger"},
        {"an unknown event", WithChunk({0, 0, 0, 0, 1, 0, 99, 0}, 1, 8), payloadAt + 6, "unknown event kind 99"},
        {"a zero-sized screen", WithChunk(Frame(0.01f, {{Kind::Screen, 0, false, {0, 600}, 96.f}}), 1, 19), payloadAt + 6,
         "screen size out of range"},
    };
    for (const Case& c : cases) {
        ReplayError error;
        EXPECT_FALSE(ReplayFile::Parse(c.bytes, error)) << c.name;
        EXPECT_EQ(error.offset, c.offset) << c.name << ": " << error.Describe();
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << c.name << ": " << error.Describe();
    }
    ReplayError error;
    // The counterpart: with honest numbers the same payload parses, so the first two refusals are
    // due to the altered prefix.
    EXPECT_TRUE(ReplayFile::Parse(WithChunk(good, 1, uint32_t(good.size())), error)) << error.Describe();
}

TEST(ReplayFormat, MoreFingersHeldThanAScreenTracksAreRefused) {
    // Fingers held over several frames count, lifted ones do not; a finger pressed again is the same finger.
    auto downs = [](int32_t from, int32_t to) {
        std::vector<ReplayEvent> events;
        for (int32_t id = from; id < to; ++id) events.push_back({Kind::TouchDown, id, false, {float(id), 1}, 0});
        return events;
    };
    const int32_t cap = int32_t(ReplayLimits{}.maxHeldTouches);
    // The limit is reached over two frames, 0 to 31 and then 32 to 63 for a limit of 64, so the
    // parser must carry the held fingers from frame to frame.
    std::vector<uint8_t> atCap = Frame(0.01f, downs(0, cap / 2));
    const std::vector<uint8_t> second = Frame(0.01f, downs(cap / 2, cap));
    atCap.insert(atCap.end(), second.begin(), second.end());
    std::vector<uint8_t> liftedThenMore = atCap;
    // Finger 0 lifts before finger 64 goes down, and finger 1 is merely pressed again, so the
    // number held never exceeds 64. Within the frame the order matters: pressing before the lift
    // would make 65.
    const std::vector<uint8_t> lift = Frame(0.01f, {{Kind::TouchUp, 0, false, {0, 1}, 0}, {Kind::TouchDown, cap, false, {0, 1}, 0},
                                                   {Kind::TouchDown, 1, false, {1, 1}, 0}});
    liftedThenMore.insert(liftedThenMore.end(), lift.begin(), lift.end());
    std::vector<uint8_t> pastCap = atCap;
    // One finger more with none lifted, which makes the 65th.
    const std::vector<uint8_t> more = Frame(0.01f, downs(cap, cap + 1));
    pastCap.insert(pastCap.end(), more.begin(), more.end());

    ReplayError error;
    EXPECT_TRUE(ReplayFile::Parse(WithChunk(atCap, 2, uint32_t(atCap.size())), error)) << error.Describe();
    EXPECT_TRUE(ReplayFile::Parse(WithChunk(liftedThenMore, 3, uint32_t(liftedThenMore.size())), error)) << error.Describe();
    EXPECT_FALSE(ReplayFile::Parse(WithChunk(pastCap, 3, uint32_t(pastCap.size())), error));
    EXPECT_NE(error.reason.find("while 64 are held"), std::string::npos) << error.Describe();
    // An empty chunk's file minus 20 bytes, 4 of checksum and 16 of end record, ends where the
    // payload starts. Two full frames and the 6 bytes of time and count in the third lead to the
    // refused event.
    EXPECT_EQ(error.offset, WithChunk({}, 0, 0).size() - 20 + atCap.size() + 6);  // the header, the chunk prefix
}

TEST(ReplayFormat, ANewerVersionAndAnotherFileAreNamed) {
    ReplayHeader header;
    std::vector<std::vector<ReplayEvent>> frames;
    std::vector<uint8_t> bytes = SampleFile(header, frames);
    // The version follows the 8-byte tag. The rest of the file is untouched, so the version has to
    // be judged before any check that the altered byte would also upset, or the message would name
    // the wrong cause.
    bytes[8] = 2;
    ReplayError error;
    EXPECT_FALSE(ReplayFile::Parse(bytes, error));
    EXPECT_EQ(error.Describe(), "offset 8: version 2 is newer than this program reads (1)");
    const std::string png = "\x89PNG\r\n\x1a\n and more bytes";
    EXPECT_FALSE(ReplayFile::Parse(std::vector<uint8_t>(png.begin(), png.end()), error));
    EXPECT_EQ(error.Describe(), "offset 0: not a replay (no \"VEKARPLY\" tag)");
}

// What the game can see of the input in one frame, as text.
class InputProbe : public EngineSystem {
public:
    explicit InputProbe(Engine& engine) : engine_(engine) {}
    std::vector<std::string> frames;
    void BeginFrame() override {
        std::ostringstream s;
        for (const TouchEvent& e : Input::touchEvents())
            s << "e" << e.fingerId << ":" << int(e.phase) << "@" << e.position.x << "," << e.position.y << " ";
        for (const Touch& t : Input::touches())
            s << "t" << t.fingerId << ":" << int(t.phase) << "@" << t.position.x << "," << t.position.y << " ";
        s << "m" << Input::mousePosition().x << "," << Input::mousePosition().y;
        for (int b = 0; b < 3; ++b) s << Input::GetMouseButton(b) << Input::GetMouseButtonDown(b) << Input::GetMouseButtonUp(b);
        for (KeyCode k : {KeyCode::Escape, KeyCode::Space, KeyCode::A})
            s << " k" << Input::GetKey(k) << Input::GetKeyDown(k) << Input::GetKeyUp(k);
        s << " s" << Screen::width << "x" << Screen::height << " f" << engine_.applicationFocused();
        frames.push_back(s.str());
    }
    // Completes the entry that BeginFrame added for this frame, so it must run after it; with no
    // entry there would be nothing to append to.
    void Render() override { frames.back() += " dt" + std::to_string(Time::unscaledDeltaTime); }
    // The same place among the engine's systems in both runs, so the recorded and the replayed
    // input are looked at from the same point of the frame.
    int Order() const override { return -50; }

private:
    Engine& engine_;
};

class ReplayRunTest : public test::HeadlessFixture {
protected:
    // Named after the running test, so tests sharing a folder would not write over one another's
    // recording.
    std::string Path() const {
        return DataDir() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".vrp";
    }
};

TEST_F(ReplayRunTest, AReplayFeedsTheGameWhatTheRecordedRunFed) {
    auto& sim = InputSimulator::Install(*engine);  // before the recorder: the simulator starts from clean input
    auto* probe = engine->AddSystem(std::make_unique<InputProbe>(*engine));
    std::string error;
    ReplayHeader header;
    header.seed = 77;
    auto* recorder = InputRecorder::Install(*engine, Path(), header, error);
    ASSERT_TRUE(recorder) << error;
    sim.Swipe({100, 100}, {400, 700}, 0.2f);
    sim.Tap({300, 300});
    sim.Press(2, {50, 50});
    // Without this the lift would come in a later frame. The recording has to keep both events of
    // the one frame, and in order.
    sim.SameFrame();
    sim.Release(2, {60, 60});  // pressed and lifted within one frame
    sim.Key(KeyCode::Space, true);
    sim.Key(KeyCode::Space, false);
    // Uneven frame times used in rotation: a replay that ran at a fixed rate would differ in the
    // text the probe adds on rendering.
    const float times[] = {1.f / 60, 1.f / 30, 0.013f};
    for (int i = 0; i < 40; ++i) {
        if (i == 5) {
            // These go straight to Input and past the simulator, so the recorder must pick up
            // input from any source. The mouse button goes down and up within one frame, and
            // Escape stays down to the end.
            Input::SetMousePosition({10, 20});
            Input::MouseButton(0, true);
            Input::MouseButton(0, false);
            Input::Key(KeyCode::Escape, true);
        }
        if (i == 12) engine->SetApplicationFocus(false);
        if (i == 14) engine->SetApplicationFocus(true);
        if (i == 20) Screen::SetResolution(1024, 768);
        Step(times[i % 3]);
    }
    ASSERT_TRUE(recorder->Finish(&error)) << error;
    EXPECT_FALSE(std::filesystem::exists(Path() + ".part"));
    // A copy, because the engine owns the probe and is destroyed next.
    const std::vector<std::string> recorded = probe->frames;

    // The old engine goes first: assigning the new one directly would construct it while the old
    // one still existed.
    engine.reset();
    engine = std::make_unique<Engine>();
    // Any seed but 77 would do. It moves the generator away from the recorded state, so the check
    // below can succeed only if installing the replayer seeds it again.
    Random::Seed(1);
    ReplayError why;
    auto file = ReplayFile::Load(Path(), why);
    ASSERT_TRUE(file) << why.Describe();
    EXPECT_EQ(file->frameCount(), 40u);
    auto& replayer = InputReplayer::Install(*engine, std::move(*file));
    // Draws before reseeding by hand. If the replayer had set seed 77, both first draws are equal.
    const uint64_t drawn = Random::NextBits();
    Random::Seed(77);
    EXPECT_EQ(drawn, Random::NextBits()) << "the replay starts from the recorded seed";
    auto* replayProbe = engine->AddSystem(std::make_unique<InputProbe>(*engine));
    // BeforeFrame supplies the recorded frame time and returns false when the recording is used
    // up, which ends the loop.
    float dt = 0;
    while (replayer.BeforeFrame(dt)) engine->Frame(dt);
    EXPECT_TRUE(replayer.finished());
    // Must hold before the loop below, which indexes both lists by the same number.
    ASSERT_EQ(replayProbe->frames.size(), recorded.size());
    for (size_t f = 0; f < recorded.size(); ++f) EXPECT_EQ(replayProbe->frames[f], recorded[f]) << "frame " << f;
}

TEST_F(ReplayRunTest, ARecordingNeverFinishedLeavesNoFile) {
    std::string error;
    auto* recorder = InputRecorder::Install(*engine, Path(), ReplayHeader{}, error);
    ASSERT_TRUE(recorder) << error;
    StepFrames(10);
    // While recording, the data is under the temporary name. Destroying the engine without Finish
    // must remove it, and the final name must not appear either.
    EXPECT_TRUE(std::filesystem::exists(Path() + ".part"));
    engine.reset();
    EXPECT_FALSE(std::filesystem::exists(Path() + ".part"));
    EXPECT_FALSE(std::filesystem::exists(Path()));
}

TEST_F(ReplayRunTest, AFolderThatCannotHoldTheRecordingIsNamed) {
    std::string error;
    // A failed Install returns null and puts the path and the cause into `error`, instead of
    // handing back a recorder that cannot write.
    EXPECT_FALSE(InputRecorder::Install(*engine, DataDir() + "/no/such/folder/run.vrp", ReplayHeader{}, error));
    EXPECT_NE(error.find("no/such/folder/run.vrp: cannot be created"), std::string::npos) << error;
}

TEST_F(ReplayRunTest, ALinkPlantedWhereTheRecordingIsWrittenIsReplacedNotFollowed) {
    const std::string victim = DataDir() + "/victim";
    // The stream is a temporary, so the text is written and the file closed at the end of this
    // statement, before the link is made.
    std::ofstream(victim) << "precious";
    std::filesystem::create_symlink(victim, Path() + ".part");
    std::string error;
    auto* recorder = InputRecorder::Install(*engine, Path(), ReplayHeader{}, error);
    ASSERT_TRUE(recorder) << error;
    StepFrames(3);
    ASSERT_TRUE(recorder->Finish(&error)) << error;
    std::ifstream in(victim);
    // Had the recorder opened the link, the recording would have ended up in this file.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "precious");
    ReplayError why;
    EXPECT_TRUE(ReplayFile::Load(Path(), why)) << why.Describe();
}

TEST_F(ReplayRunTest, LongRunsSpreadOverChunks) {
    auto& sim = InputSimulator::Install(*engine);
    std::string error;
    auto* recorder = InputRecorder::Install(*engine, Path(), ReplayHeader{}, error);
    ASSERT_TRUE(recorder) << error;
    // 400 swipes of half a second are 200 seconds of input, with the fingers 0 to 3 taking turns.
    for (int i = 0; i < 400; ++i) sim.Swipe({100, 100}, {900, 900}, 0.5f, i % 4);
    while (sim.busy()) Step();
    ASSERT_TRUE(recorder->Finish(&error)) << error;
    ReplayError why;
    auto file = ReplayFile::Load(Path(), why);
    ASSERT_TRUE(file) << why.Describe();
    EXPECT_EQ(file->frameCount(), recorder->framesRecorded());
    // More than two chunks' worth of bytes proves that the run was long enough to be split; the
    // frame count above shows that no frame was lost in between.
    EXPECT_GT(std::filesystem::file_size(Path()), 2 * InputRecorder::kChunkBytes);
}

}  // namespace
}  // namespace veka
