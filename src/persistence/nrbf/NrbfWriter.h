#pragma once
#include "persistence/nrbf/NrbfFormat.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veka::nrbf {

/// Type of a member or array element as written in a class record.
struct WType {
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;
    std::string className;
    int library = -1;  // Class: index into WriteGraph::libraries

    friend bool operator==(const WType&, const WType&) = default;
};

/// A class layout: name, library and members, shared by every object of that shape.
struct WLayout {
    std::string name;
    int library = -1;  // -1: the runtime's own library (a system class record)
    std::vector<std::string> memberNames;
    std::vector<WType> memberTypes;
};

struct WValue {
    enum class Kind : uint8_t { Null, Primitive, Node };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::None;
    uint32_t node = 0;
    uint64_t bits = 0;

    static WValue Null() { return {}; }
    static WValue Prim(PrimitiveType p, uint64_t bits) { return {Kind::Primitive, p, 0, bits}; }
    static WValue Int32(int32_t v) { return Prim(PrimitiveType::Int32, static_cast<uint32_t>(v)); }
    static WValue UInt32(uint32_t v) { return Prim(PrimitiveType::UInt32, v); }
    static WValue Bool(bool v) { return Prim(PrimitiveType::Boolean, v ? 1 : 0); }
    static WValue Ref(uint32_t node) { return {Kind::Node, PrimitiveType::None, node, 0}; }
};

/// One object of the graph to write. Identity is the node index: a node met twice is written once.
struct WNode {
    enum class Kind : uint8_t { Class, String, PrimitiveArray, Array };
    Kind kind = Kind::Class;
    bool valueType = false;        // written inline where it stands, with a negative id
    const WLayout* layout = nullptr;
    uint32_t first = 0;            // Class, Array: first value in WriteGraph::values; PrimitiveArray: first byte
    uint32_t count = 0;            // values, elements or primitive elements
    PrimitiveType elementPrimitive = PrimitiveType::None;
    WType elementType;             // Array
    std::string text;              // String
};

/// The graph handed to the writer; nodes keep their values in flat pools.
struct WriteGraph {
    std::vector<std::string> libraries;
    std::vector<WNode> nodes;
    std::vector<WValue> values;
    std::vector<uint8_t> bytes;
    uint32_t root = 0;

    void Clear();
    uint32_t AddClass(const WLayout* layout, bool valueType, std::initializer_list<WValue> members);
    /// A class whose member values (all null) are then set with Set.
    uint32_t BeginClass(const WLayout* layout, bool valueType);
    uint32_t AddString(std::string text);
    uint32_t AddPrimitiveArray(PrimitiveType p, const void* data, uint32_t count);
    /// An array of `count` elements (all null) then set with Set.
    uint32_t BeginArray(const WType& element, uint32_t count);
    void Set(uint32_t node, uint32_t i, WValue v) { values[nodes[node].first + i] = v; }
};

/// Writes the graph as the reference runtime's object writer does: breadth-first from the root,
/// ids in the order objects are met, value types inline, class layouts reused by id when identical.
/// Throws StreamLimitExceeded, with `out` left empty, when the stream would pass `limits`.
void WriteStream(const WriteGraph& graph, std::vector<uint8_t>& out, const StreamLimits& limits = {});

}  // namespace veka::nrbf
