/*
 * Decodes a serialized object stream held in memory into a flat Document, where objects name each
 * other by index. ReadDocument runs a Reader once: it checks the size and header, loops over
 * records until MessageEnd, then resolves references. Nesting uses an explicit stack instead of
 * recursion: a record that opens a class or array pushes a frame, and each FillTop call supplies
 * the next value or null run of the innermost frame. All byte access goes through Cursor, whose
 * first error sticks, so code may read several fields before testing failed(). Counts claimed by
 * the stream are checked against limits or remaining bytes before memory is set aside for them.
 */
#include "persistence/nrbf/NrbfReader.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace veka::nrbf {

// The result also indexes o.values, because a finished read leaves a class object with exactly one
// value per member name. The search is linear and returns the first match if a name occurs twice.
// Objects that are not classes give -1, since their classIndex means nothing.
int Document::MemberIndex(const Object& o, std::string_view name) const {
    if (o.kind != Object::Kind::Class) return -1;
    const auto& names = classes[o.classIndex].memberNames;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

// Class objects of the runtime's own library carry library id 0, which ReadLibrary refuses to
// register, so the lookup finds nothing and the view is empty. Otherwise the view points into the
// document's own string and lasts no longer than that entry.
std::string_view Document::LibraryOf(const Object& o) const {
    if (o.kind != Object::Kind::Class) return {};
    const auto it = libraries.find(classes[o.classIndex].libraryId);
    return it == libraries.end() ? std::string_view{} : std::string_view{it->second};
}

namespace {

using std::to_string;

/// Reads little-endian values; the first failure sticks and later reads yield zeros.
class Cursor {
public:
    // Borrows the bytes without copying them, so they must outlive the cursor.
    explicit Cursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool failed() const { return failed_; }
    size_t pos() const { return pos_; }
    size_t remaining() const { return bytes_.size() - pos_; }
    const Error& error() const { return error_; }

    // Keeps the earliest error and drops later ones. Callers can therefore report a follow-on
    // problem, such as an unknown type 0 read past the end, without hiding the real cause.
    void Fail(std::string message, size_t at) {
        if (failed_) return;
        failed_ = true;
        error_ = {std::move(message), at};
    }
    void Fail(std::string message) { Fail(std::move(message), pos_); }

    // Compares against what is left rather than computing pos_ + n, which could wrap for a huge n.
    // Every advance of pos_ is preceded by this check, so pos_ stays within the span and
    // remaining() cannot underflow.
    bool Need(size_t n) {
        if (failed_) return false;
        if (remaining() < n) {
            Fail("unexpected end of stream");
            return false;
        }
        return true;
    }
    uint8_t U8() { return Need(1) ? bytes_[pos_++] : 0; }
    // Assembles n bytes, at most 8, with the lowest byte first, whatever the byte order of the
    // machine. The bytes 2C 01 give 0x2C + (0x01 << 8) = 300.
    uint64_t Raw(int n) {
        if (!Need(static_cast<size_t>(n))) return 0;
        uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += static_cast<size_t>(n);
        return v;
    }
    // Goes through uint32_t so that the bit pattern is kept: FE FF FF FF becomes 0xFFFFFFFE and
    // then -2, the form in which negative ids arrive.
    int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(Raw(4))); }
    void Copy(std::vector<uint8_t>& out, size_t n) {
        if (!Need(n)) return;
        out.assign(bytes_.begin() + static_cast<ptrdiff_t>(pos_), bytes_.begin() + static_cast<ptrdiff_t>(pos_ + n));
        pos_ += n;
    }
    /// A string prefixed by its byte length in 7-bit groups.
    bool String(std::string& out, uint32_t maxBytes, const char* what) {
        // Errors about the length are reported at the prefix, not at the byte where decoding
        // stopped.
        const size_t at = pos_;
        uint32_t length = 0;
        // Each byte adds seven bits, low group first, and its top bit says that another follows.
        // AC 02 gives 0x2C | (2 << 7) = 44 + 256 = 300. A fifth byte that still asks for more
        // brings shift to 35 and is refused.
        for (int shift = 0;; shift += 7) {
            if (shift > 28) {
                Fail(std::string("bad length prefix of ") + what, at);
                return false;
            }
            const uint8_t b = U8();
            if (failed_) return false;
            // The fifth byte starts at bit 28, so only its low four bits fit into 32. Without this
            // test the higher ones would be shifted out silently and a wrong length accepted.
            if (shift == 28 && (b & 0x70)) {
                Fail(std::string("length of ") + what + " is out of range", at);
                return false;
            }
            length |= static_cast<uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        // Both checks come before the assign, so a large claimed length cannot cause an
        // allocation.
        if (length > maxBytes) {
            Fail(std::string(what) + " of " + to_string(length) + " bytes is longer than the limit of " + to_string(maxBytes), at);
            return false;
        }
        if (!Need(length)) return false;
        out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return true;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    bool failed_ = false;
    Error error_;
};

// Accepts the numbers that PrimitiveType defines, where 4 is a gap. Null and String pass here
// although they have no fixed-size value: ReadTypeInfo refuses them itself, and the other callers
// rely on PrimitiveSize returning 0 for them.
bool KnownPrimitive(uint8_t p) { return p >= 1 && p <= 18 && p != 4; }

/// Object index by record id. Writers number objects 1, 2, 3… (and value types −1, −2…), so ids up to the
/// stream's object bound sit in two flat tables; any other id goes to a map.
class ObjectIds {
public:
    // Must run before the first Insert for the flat tables to be used. The extra entry makes index
    // `most` valid: with most = 101, ids 1 to 101 and -1 to -101 have slots, while 5000 goes to
    // the map. Slot 0 stays empty because NewObject refuses id 0.
    void Reserve(size_t most) {
        positive_.assign(most + 1, kNone);
        negative_.assign(most + 1, kNone);
    }
    /// False when `id` is taken.
    bool Insert(int32_t id, uint32_t index) {
        if (uint32_t* slot = Slot(id)) {
            if (*slot != kNone) return false;
            *slot = index;
            return true;
        }
        return others_.emplace(id, index).second;
    }
    // Returns null for an id that was not inserted, whether it falls in a flat table or in the
    // map.
    const uint32_t* Find(int32_t id) {
        if (uint32_t* slot = Slot(id)) return *slot == kNone ? nullptr : slot;
        const auto it = others_.find(id);
        return it == others_.end() ? nullptr : &it->second;
    }

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    uint32_t* Slot(int32_t id) {
        // Widening before the negation matters for the smallest int32_t, whose positive
        // counterpart does not fit into 32 bits.
        const uint64_t magnitude = id < 0 ? uint64_t(-int64_t(id)) : uint64_t(id);
        std::vector<uint32_t>& table = id < 0 ? negative_ : positive_;
        return magnitude < table.size() ? &table[magnitude] : nullptr;
    }
    std::vector<uint32_t> positive_, negative_;
    std::unordered_map<int32_t, uint32_t> others_;
};

/// The shortest record that makes an object: a string record with an empty text (type, id, length).
constexpr size_t kMinObjectRecordBytes = 6;

// Holds the state of one read. It keeps a reference to the limits and a view of the bytes, and Run
// moves the document out, so an instance serves a single run within the lifetime of both
// arguments.
class Reader {
public:
    Reader(std::span<const uint8_t> bytes, const StreamLimits& limits) : c_(bytes), L_(limits) {}

    Result<Document> Run() {
        if (c_.remaining() > L_.maxStreamBytes) {
            return Error{"stream of " + to_string(c_.remaining()) + " bytes is larger than the limit of " + to_string(L_.maxStreamBytes)};
        }
        if (c_.remaining() == 0) return Error{"empty stream", 0};
        // Every object comes from a record of at least kMinObjectRecordBytes: the stream's length bounds their
        // count, so the lists are made once instead of growing (and moving every object) as records come.
        const size_t most = std::min<size_t>(L_.maxObjects, c_.remaining() / kMinObjectRecordBytes + 1);
        doc_.objects.reserve(most);
        ids_.Reserve(most);
        // Value lists come from one growing block: a few allocations for the whole stream, not one per object.
        doc_.memory = std::make_unique<std::pmr::monotonic_buffer_resource>(std::min<size_t>(c_.remaining(), 1u << 20));
        // The block in doc_.memory has to exist by now, since NewObject hands it to every object
        // it creates.
        ReadHeader();
        bool ended = false;
        while (!c_.failed() && !ended) {
            // With no open frame the next byte must start a top-level record; otherwise it belongs
            // to the innermost open object. MessageEnd is accepted only in the first case, so a
            // stream that ends inside an unfinished object is an error.
            if (stack_.empty()) ended = ReadTopLevel();
            else FillTop();
        }
        // References may point forward to objects that come later in the stream, so they can be
        // settled only after the last record.
        if (!c_.failed()) Resolve();
        if (c_.failed()) return c_.error();
        // Moving the document leaves the memory block at the same address, so the value lists
        // drawn from it stay valid.
        return std::move(doc_);
    }

private:
    // An object whose values are still being read. The frame stores just the target count;
    // progress is the size of the object's value list, so the two cannot drift apart.
    struct Frame {
        uint32_t object;
        uint32_t count;
        bool isArray;
    };
    // A reference waiting for its target: values[slot] of `object` is to receive the index of
    // record id `id`. The offset lets an unresolved reference be reported where it stood.
    struct Fixup {
        uint32_t object;
        uint32_t slot;
        int32_t id;
        size_t offset;
    };

    void ReadHeader() {
        const uint8_t type = c_.U8();
        if (c_.failed()) return;
        if (type != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
            c_.Fail("not a serialized object stream: the first record is " + std::string(RecordName(type)), 0);
            return;
        }
        doc_.rootId = c_.I32();
        c_.I32();  // header id
        const int32_t major = c_.I32();
        const int32_t minor = c_.I32();
        // The version starts at offset 9, after the type byte and two 4-byte ids.
        if (!c_.failed() && (major != 1 || minor != 0))
            c_.Fail("unsupported format version " + to_string(major) + "." + to_string(minor), 9);
    }

    /// Reads one record at the top level; true at MessageEnd.
    bool ReadTopLevel() {
        const size_t at = c_.pos();
        const uint8_t type = c_.U8();
        if (c_.failed()) return false;
        switch (static_cast<RecordType>(type)) {
        case RecordType::MessageEnd: return true;
        case RecordType::BinaryLibrary: ReadLibrary(); return false;
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
            // A top-level object belongs to no slot. It stays reachable through its id, from a
            // reference or as the root.
            Value ignored;
            ReadObjectRecord(type, at, ignored);
            return false;
        }
        default:
            c_.Fail(std::string(RecordName(type)) + " record cannot stand at the top level", at);
            return false;
        }
    }

    void ReadLibrary() {
        const size_t at = c_.pos();
        const int32_t id = c_.I32();
        std::string name;
        if (!c_.String(name, L_.maxNameBytes, "library name")) return;
        // Id 0 is reserved because ClassInfo uses it for the runtime's own library; a stream
        // library under that id would be attributed to every such class.
        if (doc_.libraries.contains(id) || id == 0) {
            c_.Fail("library id " + to_string(id) + " is declared twice or is 0", at);
            return;
        }
        if (doc_.libraries.size() >= L_.maxObjects) {
            c_.Fail("too many libraries", at);
            return;
        }
        doc_.libraries.emplace(id, std::move(name));
    }

    // A library has to be declared earlier in the stream than the class that names it, which is
    // why this is checked at once rather than in Resolve.
    void CheckLibrary(int32_t id, size_t at) {
        if (!c_.failed() && !doc_.libraries.contains(id))
            c_.Fail("class refers to undeclared library id " + to_string(id), at);
    }

    // Counts one member or element against the limit for the whole stream. FillTop calls it before
    // reading the value; elements of primitive arrays are not counted, being bounded by the bytes
    // they occupy.
    bool AddSlot() {
        if (++slots_ > L_.maxSlots) {
            c_.Fail("more than " + to_string(L_.maxSlots) + " members and elements in the stream");
            return false;
        }
        return true;
    }

    /// Registers a new object under its id; the index of the new object.
    bool NewObject(Object::Kind kind, int32_t id, size_t at, uint32_t& index) {
        if (c_.failed()) return false;
        if (id == 0) {
            c_.Fail("object id 0 is not allowed", at);
            return false;
        }
        if (doc_.objects.size() >= L_.maxObjects) {
            c_.Fail("more than " + to_string(L_.maxObjects) + " objects in the stream", at);
            return false;
        }
        index = static_cast<uint32_t>(doc_.objects.size());
        if (!ids_.Insert(id, index)) {
            c_.Fail("object id " + to_string(id) + " is used twice", at);
            return false;
        }
        Object& o = doc_.objects.emplace_back(doc_.memory.get());
        o.kind = kind;
        o.id = id;
        return true;
    }

    // An empty class or array gets no frame, as it has nothing to read. With maxDepth at 64, a
    // 65th open object fails. A parent stays on the stack while its last child is read, so it
    // still counts towards the depth.
    void Push(uint32_t object, uint32_t count, bool isArray) {
        if (c_.failed() || count == 0) return;
        if (stack_.size() >= L_.maxDepth) {
            c_.Fail("records nested deeper than " + to_string(L_.maxDepth));
            return;
        }
        stack_.push_back({object, count, isArray});
    }

    // Reads the extra data that follows some type codes: a primitive code, a class name, or a
    // class name with a library id. The remaining types have none and consume no bytes. `at` is
    // the start of the enclosing record and is used for errors only.
    bool ReadTypeInfo(BinaryType type, MemberTypeInfo& info, size_t at) {
        info.type = type;
        switch (type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: {
            const uint8_t p = c_.U8();
            if (c_.failed()) return false;
            if (!KnownPrimitive(p) || p == static_cast<uint8_t>(PrimitiveType::Null) ||
                p == static_cast<uint8_t>(PrimitiveType::String)) {
                c_.Fail("unknown primitive type " + to_string(p), at);
                return false;
            }
            info.primitive = static_cast<PrimitiveType>(p);
            return true;
        }
        case BinaryType::SystemClass: return c_.String(info.className, L_.maxNameBytes, "class name");
        case BinaryType::Class:
            if (!c_.String(info.className, L_.maxNameBytes, "class name")) return false;
            info.libraryId = c_.I32();
            CheckLibrary(info.libraryId, at);
            return !c_.failed();
        case BinaryType::String:
        case BinaryType::Object:
        case BinaryType::ObjectArray:
        case BinaryType::StringArray: return true;
        }
        c_.Fail("unknown binary type " + to_string(static_cast<int>(type)), at);
        return false;
    }

    /// Class info, member types when present, and the library id when the record carries one.
    void ReadClassRecord(RecordType type, size_t at, Value& out) {
        ClassInfo ci;
        const int32_t id = c_.I32();
        if (!c_.String(ci.name, L_.maxNameBytes, "class name")) return;
        const int32_t count = c_.I32();
        if (c_.failed()) return;
        // Each member name takes at least its one-byte length prefix, so a count above the bytes
        // left cannot be honest. This bounds the reserve below.
        if (count < 0 || static_cast<uint32_t>(count) > L_.maxMembers || static_cast<size_t>(count) > c_.remaining()) {
            c_.Fail("class " + ci.name + " claims " + to_string(count) + " members", at);
            return;
        }
        ci.memberNames.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count && !c_.failed(); ++i)
            c_.String(ci.memberNames.emplace_back(), L_.maxNameBytes, "member name");
        ci.hasTypes = type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
        if (ci.hasTypes) {
            // One type byte per member must be present before the vector is resized.
            if (!c_.Need(static_cast<size_t>(count))) return;
            ci.memberTypes.resize(static_cast<size_t>(count));
            for (auto& t : ci.memberTypes) {
                const uint8_t b = c_.U8();
                if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
                    c_.Fail("unknown binary type " + to_string(b) + " in class " + ci.name, at);
                    return;
                }
                t.type = static_cast<BinaryType>(b);
            }
            // The stream lists all type bytes first and all extra data after them, hence two
            // passes. For an Int32 and a String member the bytes are 00 01 and then 08: the first
            // pass sets Primitive and String, the second reads 08 for the first member and nothing
            // for the second.
            for (auto& t : ci.memberTypes)
                if (!ReadTypeInfo(t.type, t, at)) return;
        }
        if (type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers) {
            ci.libraryId = c_.I32();
            CheckLibrary(ci.libraryId, at);
        }
        if (c_.failed()) return;
        const auto classIndex = static_cast<uint32_t>(doc_.classes.size());
        doc_.classes.push_back(std::move(ci));
        // Full class records alone register a layout; a ClassWithId record must name the id of one
        // of these, not that of another ClassWithId. Replacing an entry has no lasting effect,
        // because a repeated id makes NewObject fail the read right after.
        layouts_.insert_or_assign(id, classIndex);
        StartClassObject(id, classIndex, at, out);
    }

    // Shared by full class records and ClassWithId. It only creates the object and opens its
    // frame; the member values follow in the stream and are read by later FillTop calls.
    void StartClassObject(int32_t id, uint32_t classIndex, size_t at, Value& out) {
        uint32_t index;
        if (!NewObject(Object::Kind::Class, id, at, index)) return;
        const auto count = static_cast<uint32_t>(doc_.classes[classIndex].memberNames.size());
        Object& o = doc_.objects[index];
        o.classIndex = classIndex;
        // Each member value takes at least one byte, so the bytes left cap the reservation when
        // many objects reuse a wide layout.
        o.values.reserve(std::min<size_t>(count, c_.remaining()));
        out = {Value::Kind::Object, PrimitiveType::None, index, 0};
        Push(index, count, false);
    }

    // May leave `out` partly set after an error, so callers store it only if the cursor has not
    // failed. Char is decoded from UTF-8 to a code point; the other supported types keep their raw
    // little-endian bits.
    void ReadPrimitive(PrimitiveType p, Value& out, size_t at) {
        out.kind = Value::Kind::Primitive;
        out.primitive = p;
        if (p == PrimitiveType::Char) {
            const uint8_t lead = c_.U8();
            const int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
            if (extra < 0) {
                c_.Fail("bad UTF-8 character", at);
                return;
            }
            // The mask strips the length marker from the lead byte: 0x1F, 0x0F or 0x07 for one,
            // two or three further bytes. C3 A9 gives 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 233,
            // the code point of é.
            uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
            for (int i = 0; i < extra; ++i) {
                const uint8_t b = c_.U8();
                if ((b & 0xC0) != 0x80) {
                    c_.Fail("bad UTF-8 character", at);
                    return;
                }
                cp = (cp << 6) | (b & 0x3F);
            }
            out.bits = cp;
            return;
        }
        const int size = PrimitiveSize(p);
        if (size == 0) {
            c_.Fail("unsupported primitive value of type " + std::string(PrimitiveName(p)), at);
            return;
        }
        out.bits = c_.Raw(size);
    }

    // Copies the elements in one piece, so no frame is pushed and the object is complete on
    // return. Types without a fixed size, such as Char and Decimal, are refused because their
    // extent cannot be computed.
    void ReadPrimitiveArray(int32_t id, int64_t length, PrimitiveType p, size_t at, Value& out) {
        const int size = PrimitiveSize(p);
        if (size == 0) {
            c_.Fail("unsupported array of " + std::string(PrimitiveName(p)), at);
            return;
        }
        // The product is formed in 64 bits, where a 32-bit length times at most 8 cannot overflow,
        // and is checked before the copy allocates.
        if (length < 0 || static_cast<uint64_t>(length) * static_cast<uint64_t>(size) > c_.remaining()) {
            c_.Fail("array claims " + to_string(length) + " elements of " + std::string(PrimitiveName(p)) + " but the stream is shorter", at);
            return;
        }
        uint32_t index;
        if (!NewObject(Object::Kind::PrimitiveArray, id, at, index)) return;
        Object& o = doc_.objects[index];
        o.elementPrimitive = p;
        o.length = static_cast<uint32_t>(length);
        c_.Copy(o.bytes, static_cast<size_t>(length) * static_cast<size_t>(size));
        out = {Value::Kind::Object, PrimitiveType::None, index, 0};
    }

    void StartArray(int32_t id, int64_t length, const MemberTypeInfo& element, size_t at, Value& out) {
        // The inner min keeps the subtraction from wrapping. The length is only compared with the
        // slots left, not charged: slots are counted as elements arrive.
        if (length < 0 || length > static_cast<int64_t>(L_.maxSlots - std::min(slots_, L_.maxSlots))) {
            c_.Fail("array claims " + to_string(length) + " elements", at);
            return;
        }
        uint32_t index;
        if (!NewObject(Object::Kind::Array, id, at, index)) return;
        Object& o = doc_.objects[index];
        o.length = static_cast<uint32_t>(length);
        o.elementType = element;
        // Null runs let a few bytes fill many elements, so the length may exceed the bytes left.
        // The reservation is capped and the list grows later if needed.
        o.values.reserve(std::min<size_t>(static_cast<size_t>(length), c_.remaining()));
        out = {Value::Kind::Object, PrimitiveType::None, index, 0};
        Push(index, static_cast<uint32_t>(length), true);
    }

    void ReadBinaryArray(size_t at, Value& out) {
        const int32_t id = c_.I32();
        const uint8_t kind = c_.U8();
        const int32_t rank = c_.I32();
        if (c_.failed()) return;
        if (kind > 5 || rank < 1 || static_cast<uint32_t>(rank) > L_.maxArrayRank) {
            c_.Fail("bad array shape (kind " + to_string(kind) + ", rank " + to_string(rank) + ")", at);
            return;
        }
        // Dimensions are multiplied into one flat element count: 2 by 3 becomes 6, and the
        // separate lengths are not kept. Checking after every step keeps total within 31 bits, so
        // the next 64-bit product cannot overflow.
        int64_t total = 1;
        for (int32_t i = 0; i < rank; ++i) {
            const int32_t n = c_.I32();
            if (c_.failed()) return;
            if (n < 0) {
                c_.Fail("negative array length", at);
                return;
            }
            total *= n;
            if (total > INT32_MAX) {
                c_.Fail("array too large", at);
                return;
            }
        }
        // The bounds are discarded, but they must be consumed for the element type byte to be read
        // from the right place.
        if (kind >= 3)
            for (int32_t i = 0; i < rank; ++i) c_.I32();  // lower bounds
        const uint8_t b = c_.U8();
        if (c_.failed()) return;
        if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
            c_.Fail("unknown binary type " + to_string(b) + " of array elements", at);
            return;
        }
        MemberTypeInfo element;
        if (!ReadTypeInfo(static_cast<BinaryType>(b), element, at)) return;
        // Primitive elements are packed without record headers and are copied at once; elements of
        // other types are values that FillTop reads one by one.
        if (element.type == BinaryType::Primitive) ReadPrimitiveArray(id, total, element.primitive, at, out);
        else StartArray(id, total, element, at, out);
    }

    /// Reads a record that makes an object; `out` refers to it.
    void ReadObjectRecord(uint8_t type, size_t at, Value& out) {
        switch (static_cast<RecordType>(type)) {
        case RecordType::ClassWithId: {
            const int32_t id = c_.I32();
            const int32_t layout = c_.I32();
            if (c_.failed()) return;
            const auto it = layouts_.find(layout);
            if (it == layouts_.end()) {
                c_.Fail("class layout " + to_string(layout) + " is not declared before use", at);
                return;
            }
            StartClassObject(id, it->second, at, out);
            return;
        }
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: ReadClassRecord(static_cast<RecordType>(type), at, out); return;
        case RecordType::BinaryObjectString: {
            const int32_t id = c_.I32();
            std::string text;
            if (!c_.String(text, L_.maxStringBytes, "string")) return;
            uint32_t index;
            if (!NewObject(Object::Kind::String, id, at, index)) return;
            doc_.objects[index].text = std::move(text);
            out = {Value::Kind::Object, PrimitiveType::None, index, 0};
            return;
        }
        case RecordType::BinaryArray: ReadBinaryArray(at, out); return;
        case RecordType::ArraySinglePrimitive: {
            const int32_t id = c_.I32();
            const int32_t length = c_.I32();
            const uint8_t p = c_.U8();
            if (c_.failed()) return;
            if (!KnownPrimitive(p)) {
                c_.Fail("unknown primitive type " + to_string(p), at);
                return;
            }
            ReadPrimitiveArray(id, length, static_cast<PrimitiveType>(p), at, out);
            return;
        }
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
            const int32_t id = c_.I32();
            const int32_t length = c_.I32();
            if (c_.failed()) return;
            MemberTypeInfo element;
            element.type = type == static_cast<uint8_t>(RecordType::ArraySingleString) ? BinaryType::String : BinaryType::Object;
            StartArray(id, length, element, at, out);
            return;
        }
        default: c_.Fail("unexpected " + std::string(RecordName(type)) + " record", at); return;
        }
    }

    /// Reads the next member or element of the innermost open object.
    void FillTop() {
        // Copied rather than referenced, because reading a nested record may push onto stack_ and
        // move its storage.
        const Frame f = stack_.back();
        const uint32_t filled = static_cast<uint32_t>(doc_.objects[f.object].values.size());
        if (filled >= f.count) {
            stack_.pop_back();
            return;
        }
        const size_t at = c_.pos();
        const MemberTypeInfo* declared = nullptr;
        if (f.isArray) declared = &doc_.objects[f.object].elementType;
        else {
            const ClassInfo& ci = doc_.classes[doc_.objects[f.object].classIndex];
            if (ci.hasTypes) declared = &ci.memberTypes[filled];
        }
        if (!AddSlot()) return;
        Value v;
        // Only a declared Primitive is stored as a bare value. With any other declared type, or
        // none, a record type byte comes first.
        if (declared && declared->type == BinaryType::Primitive) {
            ReadPrimitive(declared->primitive, v, at);
            if (!c_.failed()) doc_.objects[f.object].values.push_back(v);
            return;
        }
        uint8_t type = c_.U8();
        // Library declarations may stand in front of a nested record. They fill no slot, so they
        // are skipped until the record that supplies the value.
        while (!c_.failed() && type == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
            ReadLibrary();
            type = c_.U8();
        }
        if (c_.failed()) return;
        switch (static_cast<RecordType>(type)) {
        case RecordType::ObjectNull: doc_.objects[f.object].values.push_back({}); return;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
            const int64_t n = type == static_cast<uint8_t>(RecordType::ObjectNullMultiple256) ? c_.U8() : c_.I32();
            if (c_.failed()) return;
            if (!f.isArray) {
                c_.Fail("a run of nulls stands outside an array", at);
                return;
            }
            if (n < 1 || n > static_cast<int64_t>(f.count - filled)) {
                c_.Fail("a run of " + to_string(n) + " nulls overflows its array", at);
                return;
            }
            // AddSlot has already counted one, so a run of 5 adds 4 more. The check for n < 1
            // above keeps this from wrapping.
            slots_ += static_cast<uint32_t>(n - 1);
            if (slots_ > L_.maxSlots) {
                c_.Fail("more than " + to_string(L_.maxSlots) + " members and elements in the stream", at);
                return;
            }
            // The added entries are default values, whose kind is Null.
            doc_.objects[f.object].values.resize(filled + static_cast<size_t>(n));
            return;
        }
        case RecordType::MemberPrimitiveTyped: {
            const uint8_t p = c_.U8();
            if (!KnownPrimitive(p)) {
                c_.Fail("unknown primitive type " + to_string(p), at);
                return;
            }
            ReadPrimitive(static_cast<PrimitiveType>(p), v, at);
            if (!c_.failed()) doc_.objects[f.object].values.push_back(v);
            return;
        }
        case RecordType::MemberReference: {
            const int32_t id = c_.I32();
            if (c_.failed()) return;
            fixups_.push_back({f.object, filled, id, at});
            // Index 0 is only a placeholder here and would name the first object; Resolve
            // overwrites it before the document is returned.
            doc_.objects[f.object].values.push_back({Value::Kind::Object, PrimitiveType::None, 0, 0});
            return;
        }
        default: {
            // The nested object is created (and its frame pushed) after its slot is taken.
            doc_.objects[f.object].values.push_back({});
            ReadObjectRecord(type, at, v);
            // The slot is reached by index again because reading the record may have added
            // objects. Its value refers to the new object, whose own contents later FillTop calls
            // will read.
            if (!c_.failed()) doc_.objects[f.object].values[filled] = v;
            return;
        }
        }
    }

    // Turns ids into indices. Every id must be known by now, so the first one that is not fails
    // the whole read. The root is looked up the same way, and its error points to offset 1, where
    // the header stores the root id.
    void Resolve() {
        for (const Fixup& fx : fixups_) {
            const uint32_t* it = ids_.Find(fx.id);
            if (!it) {
                c_.Fail("reference to undeclared object id " + to_string(fx.id), fx.offset);
                return;
            }
            doc_.objects[fx.object].values[fx.slot].object = *it;
        }
        const uint32_t* root = ids_.Find(doc_.rootId);
        if (!root) {
            c_.Fail("the root object " + to_string(doc_.rootId) + " is missing", 1);
            return;
        }
        doc_.root = *root;
    }

    Cursor c_;
    const StreamLimits& L_;
    Document doc_;
    ObjectIds ids_;
    std::unordered_map<int32_t, uint32_t> layouts_;
    std::vector<Fixup> fixups_;
    std::vector<Frame> stack_;
    uint32_t slots_ = 0;
};

}  // namespace

// The returned document owns copies of all text and data, so `bytes` and `limits` are needed only
// during the call. Failures found while decoding come back as an Error, usually with the stream
// offset concerned.
Result<Document> ReadDocument(std::span<const uint8_t> bytes, const StreamLimits& limits) {
    return Reader(bytes, limits).Run();
}

}  // namespace veka::nrbf
