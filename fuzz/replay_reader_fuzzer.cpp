// Any byte string as a replay: refused with a place and a reason, or read to its last frame and launch setting,
// never a crash, a hang or an unbounded allocation.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ReplayLaunch.h"
#include "platform/input/ReplayFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    veka::ReplayError error;
    auto file = veka::ReplayFile::Parse(std::vector<uint8_t>(data, data + size), error);
    if (!file) {
        if (error.reason.empty() || error.offset > size) __builtin_trap();
        return 0;
    }
    std::string problem;
    (void)veka::ReplayLaunch::Read(file->header(), problem);
    std::vector<veka::ReplayEvent> events;
    events.reserve(file->maxEventsPerFrame());
    veka::ReplayFile::Cursor cursor(*file);
    float frameTime = 0.f;
    while (cursor.Next(frameTime, events))
        if (events.size() > file->maxEventsPerFrame() || !(frameTime >= 0.f)) __builtin_trap();
    if (cursor.framesRead() != file->frameCount()) __builtin_trap();
    return 0;
}
