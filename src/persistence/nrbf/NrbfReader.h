#pragma once
#include "persistence/nrbf/NrbfDocument.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace veka::nrbf {

/// Reads one stream into records; a stream beyond `limits` is rejected, never trusted.
/// Never recurses, never allocates ahead of the bytes that back it.
Result<Document> ReadDocument(std::span<const uint8_t> bytes, const StreamLimits& limits = {});

}  // namespace veka::nrbf
