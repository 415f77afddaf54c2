#pragma once
#include "persistence/nrbf/NrbfFormat.h"

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <string>
#include <unordered_map>
#include <vector>

namespace veka::nrbf {

/// Type of a member or array element as the stream declares it.
struct MemberTypeInfo {
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    int32_t libraryId = 0;                          // Class
};

/// A class layout; ClassWithId records reuse an earlier one.
struct ClassInfo {
    std::string name;
    int32_t libraryId = 0;  // 0: the runtime's own library
    bool hasTypes = false;  // false: every member value is a record
    std::vector<std::string> memberNames;
    std::vector<MemberTypeInfo> memberTypes;
};

/// One member or element value. Objects are referred to by index into Document::objects.
struct Value {
    enum class Kind : uint8_t { Null, Primitive, Object };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::None;
    uint32_t object = 0;
    uint64_t bits = 0;  // the primitive's little-endian bytes; Char as its code point

    bool IsNull() const { return kind == Kind::Null; }
};

struct Object {
    Object() = default;
    /// Value lists from `memory` (the document's).
    explicit Object(std::pmr::memory_resource* memory) : values(memory) {}

    enum class Kind : uint8_t { Class, String, PrimitiveArray, Array };
    Kind kind = Kind::Class;
    int32_t id = 0;
    uint32_t classIndex = 0;          // Class: into Document::classes
    std::pmr::vector<Value> values;   // Class members in declaration order, Array elements
    std::string text;            // String
    PrimitiveType elementPrimitive = PrimitiveType::None;  // PrimitiveArray
    std::vector<uint8_t> bytes;  // PrimitiveArray: the raw elements
    uint32_t length = 0;         // arrays: element count
    MemberTypeInfo elementType;  // Array
};

/// The records of one stream, with references resolved.
struct Document {
    /// Backs the objects' value lists, released at once with the document (declared first: it goes last).
    std::unique_ptr<std::pmr::monotonic_buffer_resource> memory;
    int32_t rootId = 0;
    uint32_t root = 0;
    std::vector<Object> objects;
    std::vector<ClassInfo> classes;
    std::unordered_map<int32_t, std::string> libraries;

    const Object& Root() const { return objects[root]; }
    const ClassInfo& ClassOf(const Object& o) const { return classes[o.classIndex]; }
    /// Index of the named member of a class object, or -1.
    int MemberIndex(const Object& o, std::string_view name) const;
    /// The library name of a class object; empty for the runtime's own library.
    std::string_view LibraryOf(const Object& o) const;
};

}  // namespace veka::nrbf
