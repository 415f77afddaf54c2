#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace veka::nrbf {

/// Record kinds of the binary remoting format.
enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

/// Byte size of a fixed-size primitive; 0 for Char (UTF-8, variable) and the unsupported kinds.
constexpr int PrimitiveSize(PrimitiveType t) {
    switch (t) {
    case PrimitiveType::Boolean: case PrimitiveType::Byte: case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16: case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32: case PrimitiveType::UInt32: case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64: case PrimitiveType::UInt64: case PrimitiveType::Double:
    case PrimitiveType::TimeSpan: case PrimitiveType::DateTime: return 8;
    default: return 0;
    }
}

std::string_view PrimitiveName(PrimitiveType t);
std::string_view RecordName(uint8_t record);

/// The date-time primitive: ticks (100 ns since 0001-01-01) in the low 62 bits, kind in the top 2.
struct DateTime {
    enum class Kind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };
    int64_t ticks = 0;
    Kind kind = Kind::Unspecified;

    static constexpr int64_t kUnixEpochTicks = 621355968000000000;
    static constexpr int64_t kMaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999

    uint64_t Bits() const { return (static_cast<uint64_t>(ticks) & 0x3FFFFFFFFFFFFFFFull) | (static_cast<uint64_t>(kind) << 62); }
    static DateTime FromBits(uint64_t bits) {
        return {static_cast<int64_t>(bits & 0x3FFFFFFFFFFFFFFFull), static_cast<Kind>(bits >> 62)};
    }
    static DateTime UnixEpochUtc() { return {kUnixEpochTicks, Kind::Utc}; }
    /// The current universal time.
    static DateTime UtcNow();
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

/// Bounds every stream is held to: the reader rejects a stream beyond them and the writer refuses to make one,
/// so that whatever is written can be read back.
struct StreamLimits {
    size_t maxStreamBytes = 16u << 20;
    uint32_t maxDepth = 64;              // nesting of inline records
    uint32_t maxObjects = 1u << 16;
    uint32_t maxSlots = 1u << 18;        // members and elements of the whole stream, null runs included
    uint32_t maxMembers = 1024;          // members of one class
    uint32_t maxNameBytes = 8192;        // class, member and library names
    uint32_t maxStringBytes = 1u << 20;
    uint32_t maxArrayRank = 32;
};

/// Thrown by the writers when a graph would make a stream beyond the limits; nothing is written.
struct StreamLimitExceeded : std::length_error {
    using std::length_error::length_error;
};

/// Failure carried as a value: a message and the stream offset it concerns (or npos).
struct Error {
    std::string message;
    size_t offset = static_cast<size_t>(-1);
    std::string Describe() const;
};

/// A value or an error.
template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)), ok_(true) {}
    Result(Error error) : error_(std::move(error)), ok_(false) {}
    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    T& value() { return value_; }
    const T& value() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }
    T& operator*() { return value_; }
    const T& operator*() const { return value_; }
    const Error& error() const { return error_; }

private:
    T value_{};
    Error error_;
    bool ok_;
};

}  // namespace veka::nrbf
