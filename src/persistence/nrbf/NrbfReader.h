#pragma once
#include "persistence/nrbf/NrbfDocument.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace veka::nrbf {

/// Bounds applied to every stream; a stream beyond them is rejected, never trusted.
struct ReaderLimits {
    size_t maxStreamBytes = 16u << 20;
    uint32_t maxDepth = 64;              // nesting of inline records
    uint32_t maxObjects = 1u << 16;
    uint32_t maxSlots = 1u << 18;        // members and elements of the whole stream, null runs included
    uint32_t maxMembers = 1024;          // members of one class
    uint32_t maxNameBytes = 8192;        // class, member and library names
    uint32_t maxStringBytes = 1u << 20;
    uint32_t maxArrayRank = 32;
};

/// Reads one stream into records. Never recurses, never allocates ahead of the bytes that back it.
Result<Document> ReadDocument(std::span<const uint8_t> bytes, const ReaderLimits& limits = {});

}  // namespace veka::nrbf
