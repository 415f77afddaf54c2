/*
 * Checks that ReadDocument takes valid NRBF streams, turns malformed or oversized ones into
 * readable errors, and agrees with WriteStream on how large a stream may be. The reader tests
 * assemble raw records with Bytes and look at the resulting Document or, through Error, at the
 * message. The writer test goes the other way: WriteStream encodes a WriteGraph and ReadDocument
 * gets the bytes back under default StreamLimits.
 */
#include <gtest/gtest.h>

#include "persistence/nrbf/NrbfReader.h"
#include "persistence/nrbf/NrbfWriter.h"

namespace veka::nrbf {
namespace {

/// Builds streams record by record.
struct Bytes {
    std::vector<uint8_t> b;
    Bytes& U8(uint8_t v) { return b.push_back(v), *this; }
    // Little-endian, as NRBF stores integers: 1000000 becomes 40 42 0F 00. The cast to unsigned
    // lets negative ids shift as plain bit patterns.
    Bytes& I32(int32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // The length goes out as one byte, while NRBF splits lengths into seven-bit groups, so this
    // holds for texts of up to 127 bytes; at 128 the top bit would announce another length byte.
    Bytes& Str(std::string_view s) {
        U8(static_cast<uint8_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // Seventeen bytes: record type 0, the root's object id, a header id of -1, then version 1.0 as
    // two integers.
    Bytes& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
};

std::string Error(const std::vector<uint8_t>& b, StreamLimits limits = {}) {
    auto r = ReadDocument(b, limits);
    return r ? "read" : r.error().Describe();
}

TEST(NrbfReader, ReadsLibrariesBetweenElementsNullRunsAndForwardReferences) {
    // Root: object array [value-type class of a library declared mid-array, 3 nulls, reference to a later string].
    Bytes s;
    s.Header().U8(16).I32(1).I32(5);
    // A library record fills no slot: the class, three nulls and the reference alone make up the
    // five elements.
    s.U8(12).I32(2).Str("Game, Version=1.0.0.0");
    s.U8(5).I32(-3).Str("Kind").I32(1).Str("value__").U8(0).U8(8).I32(2).I32(7);
    s.U8(13).U8(3);
    s.U8(9).I32(4);
    s.U8(6).I32(4).Str("later");
    s.U8(11);
    auto r = ReadDocument(s.b);
    ASSERT_TRUE(r) << r.error().Describe();
    const Document& d = *r;
    const Object& root = d.Root();
    ASSERT_EQ(root.values.size(), 5u);
    // The object field is an index into Document::objects, not the id from the stream, which is -3
    // for this class.
    EXPECT_EQ(d.ClassOf(d.objects[root.values[0].object]).name, "Kind");
    EXPECT_EQ(d.LibraryOf(d.objects[root.values[0].object]), "Game, Version=1.0.0.0");
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(root.values[static_cast<size_t>(i)].IsNull());
    EXPECT_EQ(d.objects[root.values[4].object].text, "later");
}

// Ids far from 1, 2, 3… (any 32-bit value, either sign) resolve as the writer's own numbering does, and a
// repeated one is still caught.
TEST(NrbfReader, ResolvesObjectIdsOfAnySize) {
    for (const int32_t id : {2, 1000000, -1000000, INT32_MAX, INT32_MIN, -2}) {
        SCOPED_TRACE(id);
        Bytes s;
        // Flipping the lowest bit gives a second id that differs from the root's and is just as
        // extreme, such as 2147483646 beside INT32_MAX. Both elements refer to it before its
        // record comes, so one late string has to settle two references.
        s.Header(id).U8(16).I32(id).I32(2).U8(9).I32(id ^ 1).U8(9).I32(id ^ 1);
        s.U8(6).I32(id ^ 1).Str("shared").U8(11);
        auto r = ReadDocument(s.b);
        ASSERT_TRUE(r) << r.error().Describe();
        const Object& root = r->Root();
        ASSERT_EQ(root.values.size(), 2u);
        EXPECT_EQ(r->objects[root.values[1].object].text, "shared");
        Bytes twice;
        twice.Header(id).U8(6).I32(id).Str("a").U8(6).I32(id).Str("b").U8(11);
        EXPECT_NE(Error(twice.b).find("is used twice"), std::string::npos) << Error(twice.b);
    }
}

TEST(NrbfReader, RejectsHostileStreamsWithClearMessages) {
    struct Case {
        const char* name;
        Bytes bytes;
        const char* error;
    };
    Bytes deep;
    deep.Header();
    for (int i = 0; i < 100; ++i) deep.U8(16).I32(i + 1).I32(1);
    // The builder methods return an lvalue reference even on a temporary, so std::move is what
    // spares each case a copy of the buffer. Huge sizes are claimed with no data behind them: the
    // string's four length bytes carry 4 × 7 bits, 268435455. They have to be refused before
    // memory is reserved for them.
    Case cases[] = {
        {"huge primitive array", std::move(Bytes().Header().U8(15).I32(1).I32(0x7FFFFFFF).U8(8)), "stream is shorter"},
        {"huge object array", std::move(Bytes().Header().U8(16).I32(1).I32(0x7FFFFFFF)), "claims 2147483647 elements"},
        {"huge string", std::move(Bytes().Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F)), "longer than the limit"},
        {"huge member count", std::move(Bytes().Header().U8(4).I32(1).Str("C").I32(1000000)), "claims 1000000 members"},
        {"null run overflows", std::move(Bytes().Header().U8(16).I32(1).I32(2).U8(13).U8(5)), "overflows its array"},
        {"null run in a class", std::move(Bytes().Header().U8(2).I32(1).Str("C").I32(1).Str("m").U8(13).U8(2)), "outside an array"},
        {"deep nesting", std::move(deep), "nested deeper than 64"},
        {"dangling reference", std::move(Bytes().Header().U8(16).I32(1).I32(1).U8(9).I32(99).U8(11)), "undeclared object id 99"},
        {"duplicate id", std::move(Bytes().Header().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b")), "object id 1 is used twice"},
        {"missing root", std::move(Bytes().Header(7).U8(6).I32(1).Str("a").U8(11)), "root object 7 is missing"},
        {"unknown layout", std::move(Bytes().Header().U8(1).I32(1).I32(5)), "class layout 5 is not declared"},
        {"undeclared library", std::move(Bytes().Header().U8(5).I32(1).Str("C").I32(0).I32(3)), "undeclared library id 3"},
        {"bad record", std::move(Bytes().Header().U8(0x33)), "cannot stand at the top level"},
        {"bad version", std::move(Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0)), "unsupported format version 2.0"},
        {"no end", std::move(Bytes().Header().U8(6).I32(1).Str("a")), "unexpected end of stream"},
    };
    for (const auto& c : cases) EXPECT_NE(Error(c.bytes.b).find(c.error), std::string::npos) << c.name << ": " << Error(c.bytes.b);
}

TEST(NrbfReader, NullRunsCountAgainstTheSlotBudget) {
    Bytes s;
    // Thirty-two bytes claim a million elements, since one null run with a 32-bit count fills them
    // all. The stream's length therefore gives no bound and maxSlots has to: the same bytes fail
    // at 1000 and read at 2000000.
    s.Header().U8(16).I32(1).I32(1000000).U8(14).I32(1000000).U8(11);
    StreamLimits limits;
    limits.maxSlots = 1000;
    EXPECT_NE(Error(s.b, limits).find("claims 1000000 elements"), std::string::npos);
    limits.maxSlots = 2000000;
    EXPECT_EQ(Error(s.b, limits), "read");
}

TEST(NrbfWriter, WritesUpToTheReaderLimitsAndRefusesOnePast) {
    const StreamLimits L;
    // Static, so that the nesting case can use it without a capture; a capturing lambda would not
    // convert to the build function pointer.
    static const WLayout link{"Link", -1, {"next"}, {{BinaryType::Object, PrimitiveType::None, {}, -1}}};
    // Each graph, at `n`, is as large as one limit allows.
    const struct {
        const char* name;
        // The largest size that still fits; the loop below also tries n + 1. Objects and nesting
        // take one off because the root counts too: 63 links below it make 64 levels.
        uint32_t n;
        void (*build)(WriteGraph&, uint32_t);
        const char* error;
    } cases[] = {
        {"objects", L.maxObjects - 1,
         [](WriteGraph& g, uint32_t n) {
             g.root = g.BeginArray({BinaryType::Object, PrimitiveType::None, {}, -1}, n);
             for (uint32_t i = 0; i < n; ++i) g.Set(g.root, i, WValue::Ref(g.AddString(std::to_string(i))));
         },
         "65536 objects"},
        {"members and elements", L.maxSlots,
         [](WriteGraph& g, uint32_t n) { g.root = g.BeginArray({BinaryType::Object, PrimitiveType::None, {}, -1}, n); },
         "262144 members and elements"},
        {"string bytes", L.maxStringBytes, [](WriteGraph& g, uint32_t n) { g.root = g.AddString(std::string(n, 'x')); },
         "a string of 1048577 bytes"},
        {"stream bytes", static_cast<uint32_t>(L.maxStreamBytes) - 28,
         [](WriteGraph& g, uint32_t n) {
             // The 28 bytes left free are the rest of the stream: 17 for the header, 10 for the
             // array's record type, id, length and element type, and 1 for the end record.
             const std::vector<uint8_t> bytes(n, 7);
             g.root = g.AddPrimitiveArray(PrimitiveType::Byte, bytes.data(), n);
         },
         "more than 16777216 bytes"},
        {"nesting", L.maxDepth - 1,
         [](WriteGraph& g, uint32_t n) {
             g.root = g.BeginClass(&link, false);
             uint32_t last = g.root;
             for (uint32_t i = 0; i < n; ++i) {
                 const uint32_t next = g.BeginClass(&link, true);
                 g.Set(last, 0, WValue::Ref(next));
                 last = next;
             }
         },
         "nested deeper than 64"},
    };
    for (const auto& c : cases) {
        WriteGraph g;
        std::vector<uint8_t> out;
        c.build(g, c.n);
        WriteStream(g, out);
        const auto read = ReadDocument(out);
        EXPECT_TRUE(read) << c.name << ": " << (read ? "" : read.error().Describe());

        g.Clear();
        c.build(g, c.n + 1);
        try {
            WriteStream(g, out);
            ADD_FAILURE() << c.name << ": written past the limit";
        } catch (const StreamLimitExceeded& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.name << ": " << e.what();
        }
        // The first, successful stream was still in the buffer when the second write began, so a
        // refused write has to discard old contents too.
        EXPECT_TRUE(out.empty()) << c.name;
    }
}

}  // namespace
}  // namespace veka::nrbf
