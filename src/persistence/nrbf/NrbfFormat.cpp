/*
 * Turns format codes into names for messages, appends the stream offset to an error's text, and
 * reads the system clock as a date-time value in 100 ns ticks.
 */
#include "persistence/nrbf/NrbfFormat.h"

#include <chrono>

namespace veka::nrbf {

std::string_view PrimitiveName(PrimitiveType t) {
    switch (t) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::Char: return "Char";
    case PrimitiveType::Decimal: return "Decimal";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::UInt64: return "UInt64";
    case PrimitiveType::Null: return "Null";
    case PrimitiveType::String: return "String";
    default: return "unknown primitive";
    }
}

std::string_view RecordName(uint8_t record) {
    // Indexed by the record's number, so the order must match RecordType; a byte of 18 or more
    // gets the fallback text below.
    static constexpr std::string_view names[] = {
        "SerializedStreamHeader", "ClassWithId", "SystemClassWithMembers", "ClassWithMembers",
        "SystemClassWithMembersAndTypes", "ClassWithMembersAndTypes", "BinaryObjectString", "BinaryArray",
        "MemberPrimitiveTyped", "MemberReference", "ObjectNull", "MessageEnd", "BinaryLibrary",
        "ObjectNullMultiple256", "ObjectNullMultiple", "ArraySinglePrimitive", "ArraySingleObject",
        "ArraySingleString"};
    return record < std::size(names) ? names[record] : "unknown record";
}

std::string Error::Describe() const {
    // The largest size_t marks an error that concerns no particular position.
    if (offset == static_cast<size_t>(-1)) return message;
    return message + " (at byte " + std::to_string(offset) + ")";
}

DateTime DateTime::UtcNow() {
    using namespace std::chrono;
    // The count is taken in nanoseconds, and the division by 100 gives ticks: one second after the
    // Unix epoch is 1,000,000,000 ns, or 10,000,000 ticks on top of kUnixEpochTicks.
    const auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return {kUnixEpochTicks + since / 100, Kind::Utc};
}

}  // namespace veka::nrbf
