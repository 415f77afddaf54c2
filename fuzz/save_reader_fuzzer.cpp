// Any byte string: decoded or rejected, never a crash, a hang or an unbounded allocation.
#include <cstddef>
#include <cstdint>

#include "persistence/SaveCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto save = veka::DecodeSave(std::span<const uint8_t>(data, size));
    if (save && save.value()) {
        std::vector<uint8_t> again;
        try {
            veka::EncodeSave(**save, again);
        } catch (const veka::nrbf::StreamLimitExceeded&) {
            // A stream that shares one table among many players expands when written again: refused whole.
        }
    }
    return 0;
}
