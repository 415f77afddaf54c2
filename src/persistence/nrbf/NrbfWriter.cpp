/*
 * Collects objects into flat pools that nodes address by offset, then serialises what the root
 * reaches as an NRBF byte stream. The Add and Begin calls return node indices, which later values
 * use as references. Writing runs off a queue: strings and value types go straight into the record
 * being written, while other objects leave only a reference there and are queued for a record of
 * their own. One counter numbers objects, value types and libraries alike, so the order of the
 * calls that draw from it decides the bytes. Crossing a limit abandons the whole stream.
 */
#include "persistence/nrbf/NrbfWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

namespace veka::nrbf {

// The libraries stay, so library indices held by layouts remain valid for the next graph.
void WriteGraph::Clear() {
    nodes.clear();
    values.clear();
    bytes.clear();
    root = 0;
}

uint32_t WriteGraph::AddClass(const WLayout* layout, bool valueType, std::initializer_list<WValue> members) {
    const uint32_t n = BeginClass(layout, valueType);
    // A shorter list leaves the remaining members null. A longer one must not be passed: the new
    // slice ends the pool, and the copy would run past it.
    std::copy(members.begin(), members.end(), values.begin() + nodes[n].first);
    return n;
}

uint32_t WriteGraph::BeginClass(const WLayout* layout, bool valueType) {
    WNode& n = nodes.emplace_back();
    n.kind = WNode::Kind::Class;
    n.valueType = valueType;
    // Only the pointer is kept, so the layout must outlive the writing of the graph.
    n.layout = layout;
    n.first = static_cast<uint32_t>(values.size());
    // Slots follow memberNames, while WriteClass emits one type per memberTypes entry, so both
    // lists need the same length.
    n.count = static_cast<uint32_t>(layout->memberNames.size());
    values.resize(values.size() + n.count);
    return static_cast<uint32_t>(nodes.size() - 1);
}

uint32_t WriteGraph::AddString(std::string text) {
    WNode& n = nodes.emplace_back();
    n.kind = WNode::Kind::String;
    n.text = std::move(text);
    return static_cast<uint32_t>(nodes.size() - 1);
}

uint32_t WriteGraph::AddPrimitiveArray(PrimitiveType p, const void* data, uint32_t count) {
    WNode& n = nodes.emplace_back();
    n.kind = WNode::Kind::PrimitiveArray;
    n.elementPrimitive = p;
    n.first = static_cast<uint32_t>(bytes.size());
    n.count = count;
    const size_t size = static_cast<size_t>(PrimitiveSize(p)) * count;
    const auto* src = static_cast<const uint8_t*>(data);
    // With nothing to copy, `data` may be null. Bytes go in as they lie in memory, whereas Raw
    // puts the low byte first, so elements must already be little-endian.
    if (size) bytes.insert(bytes.end(), src, src + size);
    return static_cast<uint32_t>(nodes.size() - 1);
}

uint32_t WriteGraph::BeginArray(const WType& element, uint32_t count) {
    WNode& n = nodes.emplace_back();
    n.kind = WNode::Kind::Array;
    n.elementType = element;
    n.first = static_cast<uint32_t>(values.size());
    n.count = count;
    values.resize(values.size() + count);
    return static_cast<uint32_t>(nodes.size() - 1);
}

namespace {

// Good for a single stream: ids, counters and known layouts build up during Run and are not reset.
class StreamWriter {
public:
    StreamWriter(const WriteGraph& g, std::vector<uint8_t>& out, const StreamLimits& limits) : g_(g), out_(out), L_(limits) {
        ids_.assign(g.nodes.size(), 0);
        libIds_.assign(g.libraries.size(), 0);
        queue_.reserve(g.nodes.size());
    }

    void Run() {
        bool isNew;
        const int32_t rootId = GetId(g_.root, isNew);
        U8(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
        I32(rootId);
        I32(-1);
        I32(1);
        I32(0);
        queue_.push_back(g_.root);
        // WriteValue appends to the queue during this loop, so it goes by index and rereads the
        // size; an iterator could be invalidated. A node is queued only after GetId has numbered
        // it, so ids_[n] is set here.
        for (size_t head = 0; head < queue_.size(); ++head) {
            const uint32_t n = queue_[head];
            const WNode& node = g_.nodes[n];
            if (node.kind == WNode::Kind::Class) {
                // The library record has to be out before the class record starts, since
                // WriteClass then only looks up its id.
                AssemblyId(node.layout->library);
                WriteClass(n, ids_[n]);
            } else if (node.kind == WNode::Kind::String) {
                WriteString(node.text, ids_[n]);
            } else {
                WriteArray(n, ids_[n]);
            }
            // Small fields are appended unchecked and caught here after the record; strings and
            // primitive arrays check their size before copying.
            CheckSize(0);
        }
        U8(static_cast<uint8_t>(RecordType::MessageEnd));
        CheckSize(0);
    }

private:
    static constexpr uint32_t kAssemblyMark = 0xFFFFFFFFu;

    void U8(uint8_t b) { out_.push_back(b); }
    void I32(int32_t v) { Raw(static_cast<uint32_t>(v), 4); }
    // Low byte first; `n` may be at most 8, the width of `v`.
    void Raw(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    [[noreturn]] static void Refuse(const std::string& what) {
        throw StreamLimitExceeded("the stream would hold " + what + ", more than a reader accepts");
    }
    void CheckSize(size_t more) {
        if (out_.size() + more > L_.maxStreamBytes) Refuse("more than " + std::to_string(L_.maxStreamBytes) + " bytes");
    }
    void NewObject() {
        if (++objects_ > L_.maxObjects) Refuse("more than " + std::to_string(L_.maxObjects) + " objects");
    }
    void AddSlots(uint32_t n) {
        slots_ += n;
        if (slots_ > L_.maxSlots) Refuse("more than " + std::to_string(L_.maxSlots) + " members and elements");
    }
    void Name(std::string_view s) {
        if (s.size() > L_.maxNameBytes) Refuse("a name of " + std::to_string(s.size()) + " bytes");
        String(s);
    }
    void WriteString(std::string_view text, int32_t id) {
        if (text.size() > L_.maxStringBytes) Refuse("a string of " + std::to_string(text.size()) + " bytes");
        CheckSize(text.size());
        NewObject();
        U8(static_cast<uint8_t>(RecordType::BinaryObjectString));
        I32(id);
        String(text);
    }

    void String(std::string_view s) {
        auto n = static_cast<uint32_t>(s.size());
        // Length prefix of seven bits per byte, low bits first, with the high bit set while more
        // follow: 300 becomes AC 02. The do-while makes an empty string still write its zero
        // length.
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            if (n) b |= 0x80;
            out_.push_back(b);
        } while (n);
        out_.insert(out_.end(), s.begin(), s.end());
    }

    /// Ids of reference objects: every request moves the counter, only new objects take a number.
    int32_t GetId(uint32_t node, bool& isNew) {
        // Asking again for the node just asked for leaves the counter alone; any other repeat uses
        // up a number. Requests A, B, A, A, C give 1, 2, 1, 1, 4: the second A burns 3, the third
        // burns nothing.
        if (node == previous_) {
            isNew = false;
            return previousId_;
        }
        const int32_t candidate = currentId_++;
        isNew = ids_[node] == 0;
        if (isNew) ids_[node] = candidate;
        previous_ = node;
        previousId_ = ids_[node];
        return ids_[node];
    }
    // Draws on the shared counter but leaves previous_ as it is: at 5 it returns -5, and the next
    // new object gets 6.
    int32_t ValueTypeId() { return -(currentId_++); }

    // The first use of a library writes its record at the current position, so call this only
    // between records. A negative index, the runtime's own library, writes nothing.
    int32_t AssemblyId(int library) {
        if (library < 0) return 0;
        int32_t& id = libIds_[static_cast<size_t>(library)];
        if (id == 0) {
            id = currentId_++;
            // Replaces the remembered node, so a repeat request for it after a library record
            // moves the counter again.
            previous_ = kAssemblyMark;
            previousId_ = id;
            U8(static_cast<uint8_t>(RecordType::BinaryLibrary));
            I32(id);
            Name(g_.libraries[static_cast<size_t>(library)]);
        }
        return id;
    }

    void TypeExtra(const WType& t) {
        switch (t.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: U8(static_cast<uint8_t>(t.primitive)); break;
        case BinaryType::SystemClass: Name(t.className); break;
        case BinaryType::Class:
            Name(t.className);
            // Looked up directly, because AssemblyId could put a library record in the middle of
            // this one; callers have registered the library beforehand.
            I32(libIds_[static_cast<size_t>(t.library)]);
            break;
        default: break;
        }
    }

    static bool Compatible(const WLayout* a, const WLayout* b) {
        return a == b || (a->memberNames == b->memberNames && a->memberTypes == b->memberTypes);
    }

    void WriteClass(uint32_t n, int32_t id) {
        const WNode& node = g_.nodes[n];
        const WLayout* layout = node.layout;
        NewObject();
        if (layout->memberNames.size() > L_.maxMembers) Refuse("a class of " + std::to_string(layout->memberNames.size()) + " members");
        // Done before the first byte of the class record, so that TypeExtra finds each id.
        for (const WType& t : layout->memberTypes)
            if (t.type == BinaryType::Class) AssemblyId(t.library);
        const LayoutEntry* seen = nullptr;
        for (const LayoutEntry& e : layouts_)
            if (e.layout == layout || e.layout->name == layout->name) {
                seen = &e;
                break;
            }
        if (seen && Compatible(seen->layout, layout)) {
            U8(static_cast<uint8_t>(RecordType::ClassWithId));
            I32(id);
            I32(seen->id);
        } else {
            const bool system = layout->library < 0;
            U8(static_cast<uint8_t>(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes));
            I32(id);
            Name(layout->name);
            I32(static_cast<int32_t>(layout->memberNames.size()));
            for (const auto& m : layout->memberNames) Name(m);
            for (const WType& t : layout->memberTypes) U8(static_cast<uint8_t>(t.type));
            for (const WType& t : layout->memberTypes) TypeExtra(t);
            if (!system) I32(libIds_[static_cast<size_t>(layout->library)]);
            // Only the first layout of a name is remembered. Objects of a different shape under
            // that name get a full record each time.
            if (!seen) layouts_.push_back({layout, id});
        }
        AddSlots(node.count);
        const bool nested = node.count > 0;
        // Depth grows only through value types written inline, as other objects wait in the queue:
        // a long linked list stays at 1, an array of structs reaches 2. This also stops a value
        // type that contains itself.
        if (nested && ++depth_ > L_.maxDepth) Refuse("records nested deeper than " + std::to_string(L_.maxDepth));
        for (uint32_t i = 0; i < node.count; ++i) WriteValue(g_.values[node.first + i], false);
        if (nested) --depth_;
    }

    // Writes the pending run of array nulls in its shortest form: 1 takes one byte, 2 to 255 take
    // two, and 300 take five.
    void FlushNulls() {
        if (nulls_ == 0) return;
        if (nulls_ == 1) U8(static_cast<uint8_t>(RecordType::ObjectNull));
        else if (nulls_ < 256) {
            U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple256));
            U8(static_cast<uint8_t>(nulls_));
        } else {
            U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
            I32(static_cast<int32_t>(nulls_));
        }
        nulls_ = 0;
    }

    void WritePrimitive(PrimitiveType p, uint64_t bits) {
        // A char has no fixed width and is written as UTF-8: 0x20AC becomes E2 82 AC.
        if (p == PrimitiveType::Char) {
            const auto cp = static_cast<uint32_t>(bits);
            if (cp < 0x80) U8(static_cast<uint8_t>(cp));
            else if (cp < 0x800) {
                U8(static_cast<uint8_t>(0xC0 | (cp >> 6)));
                U8(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
            } else if (cp < 0x10000) {
                U8(static_cast<uint8_t>(0xE0 | (cp >> 12)));
                U8(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
                U8(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
            } else {
                U8(static_cast<uint8_t>(0xF0 | (cp >> 18)));
                U8(static_cast<uint8_t>(0x80 | ((cp >> 12) & 0x3F)));
                U8(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
                U8(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
            }
            return;
        }
        Raw(bits, PrimitiveSize(p));
    }

    void WriteValue(const WValue& v, bool inArray) {
        if (v.kind == WValue::Kind::Null) {
            if (inArray) ++nulls_;
            else U8(static_cast<uint8_t>(RecordType::ObjectNull));
            return;
        }
        // Pending nulls stand before this value in the array, so they must be written first. It
        // also means a nested class starts with none pending.
        FlushNulls();
        if (v.kind == WValue::Kind::Primitive) {
            // No type goes with the value; a reader relies on the declared member or element type,
            // so the two must agree.
            WritePrimitive(v.primitive, v.bits);
            return;
        }
        const WNode& node = g_.nodes[v.node];
        bool isNew;
        if (node.kind == WNode::Kind::String) {
            const int32_t id = GetId(v.node, isNew);
            if (isNew) {
                WriteString(node.text, id);
            } else {
                U8(static_cast<uint8_t>(RecordType::MemberReference));
                I32(id);
            }
            return;
        }
        if (node.kind == WNode::Kind::Class && node.valueType) {
            // Called before ValueTypeId so that a new library takes the lower number. ids_ is not
            // consulted here, so a value type node is written out again at each place that refers
            // to it.
            AssemblyId(node.layout->library);
            WriteClass(v.node, ValueTypeId());
            return;
        }
        const int32_t id = GetId(v.node, isNew);
        // The reference goes out now and the object's own record follows later, so references may
        // point forward.
        if (isNew) queue_.push_back(v.node);
        U8(static_cast<uint8_t>(RecordType::MemberReference));
        I32(id);
    }

    void WriteArray(uint32_t n, int32_t id) {
        const WNode& node = g_.nodes[n];
        NewObject();
        if (node.kind == WNode::Kind::PrimitiveArray) {
            const size_t size = static_cast<size_t>(PrimitiveSize(node.elementPrimitive)) * node.count;
            // Checked before the copy, so an oversized array is refused without growing the
            // output.
            CheckSize(size);
            U8(static_cast<uint8_t>(RecordType::ArraySinglePrimitive));
            I32(id);
            I32(static_cast<int32_t>(node.count));
            U8(static_cast<uint8_t>(node.elementPrimitive));
            out_.insert(out_.end(), g_.bytes.begin() + node.first, g_.bytes.begin() + node.first + static_cast<ptrdiff_t>(size));
            return;
        }
        const WType& e = node.elementType;
        if (e.type == BinaryType::Class) AssemblyId(e.library);
        if (e.type == BinaryType::String || e.type == BinaryType::Object) {
            U8(static_cast<uint8_t>(e.type == BinaryType::String ? RecordType::ArraySingleString : RecordType::ArraySingleObject));
            I32(id);
            I32(static_cast<int32_t>(node.count));
        } else {
            U8(static_cast<uint8_t>(RecordType::BinaryArray));
            I32(id);
            U8(0);  // single
            I32(1);
            I32(static_cast<int32_t>(node.count));
            U8(static_cast<uint8_t>(e.type));
            TypeExtra(e);
        }
        AddSlots(node.count);
        const bool nested = node.count > 0;
        if (nested && ++depth_ > L_.maxDepth) Refuse("records nested deeper than " + std::to_string(L_.maxDepth));
        for (uint32_t i = 0; i < node.count; ++i) WriteValue(g_.values[node.first + i], true);
        // A trailing run has no later value to flush it, and would otherwise spill into the next
        // record.
        FlushNulls();
        if (nested) --depth_;
    }

    struct LayoutEntry {
        const WLayout* layout;
        // Negative when a value type was the first to write the layout.
        int32_t id;
    };

    const WriteGraph& g_;
    std::vector<uint8_t>& out_;
    const StreamLimits& L_;
    uint64_t objects_ = 0;
    uint64_t slots_ = 0;
    uint32_t depth_ = 0;
    // By node index; 0 means not numbered yet, which is why currentId_ starts at 1.
    std::vector<int32_t> ids_;
    std::vector<int32_t> libIds_;
    std::vector<uint32_t> queue_;
    std::vector<LayoutEntry> layouts_;
    int32_t currentId_ = 1;
    uint32_t previous_ = 0xFFFFFFFEu;
    int32_t previousId_ = 0;
    uint32_t nulls_ = 0;
};

}  // namespace

void WriteStream(const WriteGraph& graph, std::vector<uint8_t>& out, const StreamLimits& limits) {
    out.clear();
    try {
        StreamWriter(graph, out, limits).Run();
    } catch (const StreamLimitExceeded&) {
        out.clear();
        throw;
    }
}

}  // namespace veka::nrbf
