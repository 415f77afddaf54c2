/*
 * Converts the save between its in-memory objects and a .NET binary serialization (NRBF) stream.
 * Encoding turns the objects into a graph of nodes shaped by per-profile layouts, keeps shared
 * objects shared, and then writes the graph out. Decoding first parses the bytes into a document,
 * then walks it from the root by member name, checking class names, value kinds and ranges on the
 * way. Both directions count the expanded elements against a limit, and a decoding failure travels
 * as an internal exception that becomes an error value at the entry point.
 */
#include "persistence/SaveCodec.h"

#include <unordered_map>

#include "persistence/SerializableDictionary.h"
#include "persistence/nrbf/NrbfWriter.h"
#include "persistence/nrbf/TypeName.h"

namespace veka {

using namespace nrbf;

namespace {

constexpr std::string_view kGameLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// Decoding compares this simple name only, so a stream whose assembly name carries another version
// number still matches.
constexpr std::string_view kGameLibraryName = "Assembly-CSharp";
// A profile picks one of these runtime names, and it becomes part of generic arguments such as
// System.UInt32. Decoding strips the versions, so either one is recognised.
constexpr std::string_view kRuntime20 = "mscorlib, Version=2.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
constexpr std::string_view kRuntime40 = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// A plus sign separates a nested type from its enclosing type in .NET names. These strings are
// both written to the stream and compared when decoding.
constexpr std::string_view kSaveData = "SaveManager+SaveData";
constexpr std::string_view kGameData = "SaveManager+SaveData+GameData";
constexpr std::string_view kSoloData = "SaveManager+SaveData+SoloData";
constexpr std::string_view kVersusData = "SaveManager+SaveData+VersusData";
constexpr std::string_view kPlayer = "Player";
constexpr std::string_view kGeneric = "System.Collections.Generic.";

// One assembly-qualified generic argument in its own brackets: type Player and library L give
// "[Player, L]". The caller adds the outer brackets.
std::string Arg(std::string_view type, std::string_view library) { return "[" + std::string(type) + ", " + std::string(library) + "]"; }

/// Every name of the save's types for one runtime profile.
struct Names {
    std::string dictU, dictPT, dictMI, dictMB, list;
    std::string pairU, pairPT, pairMI, pairMB;
    std::string cmpPT, cmpMT, cmpU;

    explicit Names(const SaveProfile& p) {
        const std::string A(kGameLibrary), M(p.mscorlib), G(kGeneric);
        dictU = G + "Dictionary`2[" + Arg("System.UInt32", M) + "," + Arg("Player", A) + "]";
        // Each of these argument strings serves a map and its pair, so both name the same types.
        // dictU has to be complete by now because it is the value type of the PlayerType map.
        const std::string ptArgs = "[" + Arg("PlayerType", A) + "," + Arg(dictU, M) + "]";
        const std::string miArgs = "[" + Arg("MissionType", A) + "," + Arg("System.Int32[]", M) + "]";
        const std::string mbArgs = "[" + Arg("MissionType", A) + "," + Arg("System.Boolean[]", M) + "]";
        const std::string uArgs = "[" + Arg("System.UInt32", M) + "," + Arg("Player", A) + "]";
        dictPT = G + "Dictionary`2" + ptArgs;
        dictMI = G + "Dictionary`2" + miArgs;
        dictMB = G + "Dictionary`2" + mbArgs;
        pairU = G + "KeyValuePair`2" + uArgs;
        pairPT = G + "KeyValuePair`2" + ptArgs;
        pairMI = G + "KeyValuePair`2" + miArgs;
        pairMB = G + "KeyValuePair`2" + mbArgs;
        list = G + "List`1[" + Arg("System.UInt32", M) + "]";
        // Runtimes name the default comparer of an enum key differently; both enum-keyed comparers
        // below use this one choice.
        const std::string enumCmp = p.enumComparer == SaveProfile::EnumComparer::Enum     ? "EnumEqualityComparer`1"
                                    : p.enumComparer == SaveProfile::EnumComparer::Object ? "ObjectEqualityComparer`1"
                                                                                          : "EqualityComparer`1+DefaultComparer";
        cmpPT = G + enumCmp + "[" + Arg("PlayerType", A) + "]";
        cmpMT = G + enumCmp + "[" + Arg("MissionType", A) + "]";
        // UInt32 keys use the generic comparer under any profile but Default, so the choice made
        // for enum keys doesn't carry over to them.
        cmpU = p.enumComparer == SaveProfile::EnumComparer::Default
                   ? G + "EqualityComparer`1+DefaultComparer[" + Arg("System.UInt32", M) + "]"
                   : G + "GenericEqualityComparer`1[" + Arg("System.UInt32", M) + "]";
    }
};

// In these helpers the last value is the library index: 0 is the game's assembly, the one library
// the encoder registers, and -1 means that no library is named.
WType Prim(PrimitiveType p) { return {BinaryType::Primitive, p, {}, -1}; }
WType PrimArray(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}, -1}; }
WType Sys(std::string name) { return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), -1}; }
WType User(std::string_view name) { return {BinaryType::Class, PrimitiveType::None, std::string(name), 0}; }
// Names and types go into two parallel lists. A member's position here is the index the encoder
// passes to Set, so reordering members means changing the encoder as well.
WLayout Layout(std::string_view name, int library, std::vector<std::pair<std::string, WType>> members) {
    WLayout l{std::string(name), library, {}, {}};
    for (auto& [n, t] : members) {
        l.memberNames.push_back(n);
        l.memberTypes.push_back(t);
    }
    return l;
}

/// A runtime map's two record shapes (with and without pairs), its pair and its comparer.
struct MapLayouts {
    WLayout full, empty, pair, comparer;
    WType pairArray;

    MapLayouts(const std::string& dict, const std::string& pairName, const std::string& comparerName, WType key, WType value) {
        full = Layout(dict, -1, {{"Version", Prim(PrimitiveType::Int32)}, {"Comparer", Sys(comparerName)},
                                 {"HashSize", Prim(PrimitiveType::Int32)}, {"KeyValuePairs", Sys(pairName + "[]")}});
        // The shape for a map without pairs is the full one minus its last member, which works
        // only while KeyValuePairs stays last.
        empty = full;
        empty.memberNames.pop_back();
        empty.memberTypes.pop_back();
        pair = Layout(pairName, -1, {{"key", key}, {"value", value}});
        // The comparer has no members; its record carries just the class name.
        comparer = Layout(comparerName, -1, {});
        // This is the type of one array element, while the KeyValuePairs member above is typed as
        // the array and so has "[]" after the name.
        pairArray = Sys(pairName);
    }
};

// The record shapes of one profile. The names member is declared before the map layouts because
// members are initialised in declaration order and those layouts read it. Graph nodes are given
// pointers to these shapes, so a Layouts object must stay in place until the stream has been
// written.
struct Layouts {
    Names names;
    WLayout playerType, missionType, difficulty, saveData, gameData, soloData, versusData, player, list;
    MapLayouts mapPT, mapU, mapMI, mapMB;

    explicit Layouts(const SaveProfile& p)
        : names(p),
          mapPT(names.dictPT, names.pairPT, names.cmpPT, User("PlayerType"), Sys(names.dictU)),
          mapU(names.dictU, names.pairU, names.cmpU, Prim(PrimitiveType::UInt32), User(kPlayer)),
          mapMI(names.dictMI, names.pairMI, names.cmpMT, User("MissionType"), PrimArray(PrimitiveType::Int32)),
          mapMB(names.dictMB, names.pairMB, names.cmpMT, User("MissionType"), PrimArray(PrimitiveType::Boolean)) {
        const WType i32 = Prim(PrimitiveType::Int32), b = Prim(PrimitiveType::Boolean);
        // A .NET enum is recorded as a class with a single member, value__, that holds its number.
        playerType = Layout("PlayerType", 0, {{"value__", i32}});
        missionType = Layout("MissionType", 0, {{"value__", i32}});
        difficulty = Layout("DifficultyMode", 0, {{"value__", i32}});
        saveData = Layout(kSaveData, 0, {{"idUser", {BinaryType::String, PrimitiveType::None, {}, -1}},
                                         {"lastSaveDate", Prim(PrimitiveType::DateTime)},
                                         {"gameData", User(kGameData)}});
        gameData = Layout(kGameData, 0, {{"soloData", User(kSoloData)}, {"versusData", User(kVersusData)}});
        // The solo and versus shapes keep the same member order, which lets InfoNode fill either
        // of them by index.
        soloData = Layout(kSoloData, 0, {{"players", Sys(names.dictPT)}, {"difficultyMode", User("DifficultyMode")}});
        versusData = Layout(kVersusData, 0, {{"players", Sys(names.dictPT)}, {"difficultyMode", User("DifficultyMode")}});
        // PlayerNode fills these thirteen members by index, 0 to 12, in this order.
        player = Layout(kPlayer, 0,
                        {{"id", Prim(PrimitiveType::UInt32)}, {"rank", i32}, {"type", User("PlayerType")},
                         {"competition_scores", Sys(names.dictMI)}, {"competition_isplayed", Sys(names.dictMB)},
                         {"competition_tutorialView", Sys(names.dictMB)}, {"numberStartLuckyCard", i32},
                         {"askToUseLuckCard", b}, {"inLastChanceState", b}, {"usedLastChance", b},
                         {"seeForceMessage", b}, {"seeWeakMessage", b}, {"seeProvocation", Sys(names.list)}});
        // These are the runtime list's own fields: a backing array that may be longer than the
        // list, the number of items in use, and a change counter.
        list = Layout(names.list, -1, {{"_items", PrimArray(PrimitiveType::UInt32)}, {"_size", i32}, {"_version", i32}});
    }
};

// Returns layouts built once for the two built-in profiles, which are recognised by address. Any
// other profile uses a single slot per thread, so its reference stays valid only until the same
// thread asks for a custom profile with a different key.
const Layouts& LayoutsFor(const SaveProfile& p) {
    static const Layouts game(SaveProfile::Game());
    static const Layouts mono(SaveProfile::Mono());
    if (&p == &SaveProfile::Game()) return game;
    if (&p == &SaveProfile::Mono()) return mono;
    thread_local std::unique_ptr<Layouts> other;
    thread_local std::string otherKey;
    // The type names depend on these two fields alone. The flag for empty maps is left out of the
    // key because it only chooses between two shapes that every Layouts object already has.
    const std::string key = p.mscorlib + static_cast<char>('0' + static_cast<int>(p.enumComparer));
    if (!other || otherKey != key) {
        other = std::make_unique<Layouts>(p);
        otherKey = key;
    }
    return *other;
}

// ---------------------------------------------------------------- encoding

class SaveEncoder {
public:
    // Layouts, graph and limits are held by reference, so all three must outlive the encoder.
    SaveEncoder(const Layouts& l, WriteGraph& g, bool emptyMapsWithPairs, const SaveLimits& limits)
        : L_(l), g_(g), limits_(limits), emptyPairs_(emptyMapsWithPairs) {}

    void Encode(const SaveData& s) {
        // The caller reuses the graph, so nodes of an earlier save have to go first. The game's
        // assembly then becomes library 0, the index that the game's types carry.
        g_.Clear();
        g_.libraries.assign(1, std::string(kGameLibrary));
        const uint32_t root = Class(&L_.saveData);
        g_.root = root;
        Set(root, 0, WValue::Ref(g_.AddString(s.idUser)));
        Set(root, 1, WValue::Prim(PrimitiveType::DateTime, s.lastSaveDate.Bits()));
        Set(root, 2, s.gameData ? WValue::Ref(GameDataNode(*s.gameData)) : WValue::Null());
        // Checked after the graph is complete but before any byte is written, so an oversized save
        // throws here and doesn't become a stream that the decoder refuses. A total equal to the
        // limit still passes.
        if (elements_ > limits_.maxElements)
            throw StreamLimitExceeded("the save would expand to more than " + std::to_string(limits_.maxElements) +
                                      " elements, more than a reader accepts");
    }

private:
    void Set(uint32_t node, uint32_t i, WValue v) { g_.Set(node, i, v); }
    uint32_t Class(const WLayout* l, bool valueType = false) { return g_.BeginClass(l, valueType); }

    // Returns the node already made for this address, or makes one, so an object reached twice is
    // written once and is still one object after decoding. The entry is added only after make
    // returns; that is enough because the types encoded here nest in one direction and cannot lead
    // back to themselves.
    template <class T, class Make>
    uint32_t Shared(const T* p, Make make) {
        const auto it = seen_.find(p);
        if (it != seen_.end()) return it->second;
        const uint32_t n = make();
        seen_.emplace(p, n);
        return n;
    }

    // An enum is a value without identity, so each use gets a node of its own and doesn't go
    // through Shared.
    WValue Enum(const WLayout* l, int32_t value) {
        const uint32_t n = Class(l, true);
        Set(n, 0, WValue::Int32(value));
        return WValue::Ref(n);
    }

    uint32_t GameDataNode(const SaveData::GameData& d) {
        const uint32_t n = Class(&L_.gameData);
        // A missing part is written as null, which the decoder gives back as a null pointer and
        // not as an empty part.
        Set(n, 0, d.soloData ? WValue::Ref(InfoNode(&L_.soloData, *d.soloData)) : WValue::Null());
        Set(n, 1, d.versusData ? WValue::Ref(InfoNode(&L_.versusData, *d.versusData)) : WValue::Null());
        return n;
    }

    uint32_t InfoNode(const WLayout* l, const SaveData::GameInfo& info) {
        return Shared(static_cast<const void*>(&info), [&] {
            const uint32_t n = Class(l);
            Set(n, 0, info.players ? WValue::Ref(RosterNode(*info.players)) : WValue::Null());
            Set(n, 1, Enum(&L_.difficulty, static_cast<int32_t>(info.difficultyMode)));
            return n;
        });
    }

    /// One comparer object per key type, shared by every map with that key.
    uint32_t Comparer(const MapLayouts& m) {
        // Matched by class name, not by layout address: mapMI and mapMB have separate layouts, but
        // both name the MissionType comparer and therefore share one node.
        for (auto& [layout, node] : comparers_)
            if (layout->name == m.comparer.name) return node;
        const uint32_t n = Class(&m.comparer);
        comparers_.push_back({&m.comparer, n});
        return n;
    }

    /// A map node; `pair(i, pairNode)` fills the i-th pair's key and value.
    template <class Fill>
    uint32_t Map(const MapLayouts& m, uint32_t count, Fill pair) {
        // An empty map uses the shape without KeyValuePairs, unless the profile asks for a pair
        // array of length zero.
        const bool pairs = count || emptyPairs_;
        elements_ += count;
        const uint32_t n = Class(pairs ? &m.full : &m.empty);
        // The version counter is written as the entry count, as for a map filled by that many
        // insertions and not changed since.
        Set(n, 0, WValue::Int32(static_cast<int32_t>(count)));
        Set(n, 1, WValue::Ref(Comparer(m)));
        Set(n, 2, WValue::Int32(count ? DictionaryHashSize(count) : 0));
        if (pairs) {
            const uint32_t array = g_.BeginArray(m.pairArray, count);
            Set(n, 3, WValue::Ref(array));
            for (uint32_t i = 0; i < count; ++i) {
                // A pair is a value type, so each entry gets its own node; the callback fills key
                // and value before the array refers to it.
                const uint32_t p = Class(&m.pair, true);
                pair(i, p);
                Set(array, i, WValue::Ref(p));
            }
        }
        return n;
    }

    uint32_t RosterNode(const PlayerDictionary& players) {
        return Shared(static_cast<const void*>(&players), [&] {
            // Map needs the count up front and access by index, so pointers to the entries are
            // collected first. They stay valid because the map isn't changed while encoding.
            std::vector<const PlayerDictionary::Entry*> entries;
            for (const auto& e : players) entries.push_back(&e);
            return Map(L_.mapPT, static_cast<uint32_t>(entries.size()), [&](uint32_t i, uint32_t p) {
                Set(p, 0, Enum(&L_.playerType, static_cast<int32_t>(entries[i]->key)));
                Set(p, 1, entries[i]->value ? WValue::Ref(PlayerMapNode(*entries[i]->value)) : WValue::Null());
            });
        });
    }

    uint32_t PlayerMapNode(const PlayerMap& map) {
        return Shared(static_cast<const void*>(&map), [&] {
            std::vector<const PlayerMap::Entry*> entries;
            for (const auto& e : map) entries.push_back(&e);
            return Map(L_.mapU, static_cast<uint32_t>(entries.size()), [&](uint32_t i, uint32_t p) {
                Set(p, 0, WValue::UInt32(entries[i]->key));
                Set(p, 1, entries[i]->value ? WValue::Ref(PlayerNode(*entries[i]->value)) : WValue::Null());
            });
        });
    }

    // A player's tables are held by value and have no identity to keep, so each one becomes a new
    // node without a lookup in Shared. The array callback turns one table value into an array
    // node.
    template <class MapT, class Array>
    uint32_t TableNode(const MapLayouts& m, const MapT& map, Array array) {
        std::vector<const typename MapT::Entry*> entries;
        for (const auto& e : map) entries.push_back(&e);
        return Map(m, static_cast<uint32_t>(entries.size()), [&](uint32_t i, uint32_t p) {
            Set(p, 0, Enum(&L_.missionType, static_cast<int32_t>(entries[i]->key)));
            Set(p, 1, WValue::Ref(array(entries[i]->value)));
        });
    }

    uint32_t IntArray(const std::vector<int32_t>& v) {
        elements_ += v.size();
        return g_.AddPrimitiveArray(PrimitiveType::Int32, v.data(), static_cast<uint32_t>(v.size()));
    }
    uint32_t BoolArray(const std::vector<bool>& v) {
        elements_ += v.size();
        // A vector of bool packs its bits and offers no byte pointer, so the flags are unpacked to
        // one byte each: true, false becomes 1, 0. The buffer is overwritten by the next call, so
        // this relies on the graph taking the bytes at once.
        bytes_.assign(v.begin(), v.end());
        return g_.AddPrimitiveArray(PrimitiveType::Boolean, bytes_.data(), static_cast<uint32_t>(bytes_.size()));
    }

    uint32_t ListNode(const Player::IdList& ids) {
        return Shared(static_cast<const void*>(&ids), [&] {
            const uint32_t n = Class(&L_.list);
            uint32_t items;
            if (ids.empty()) {
                // Every empty list shares the runtime's one empty array.
                if (!emptyItems_) emptyItems_ = g_.AddPrimitiveArray(PrimitiveType::UInt32, nullptr, 0) + 1;
                // emptyItems_ stores the node index plus one, which leaves 0 free to mean that the
                // shared array doesn't exist yet.
                items = emptyItems_ - 1;
            } else {
                // Capacity starts at 4 and doubles, as the runtime's list grows: 5 ids occupy 8
                // slots, the last 3 of them zero, and _size tells a reader how many count.
                uint32_t capacity = 4;
                while (capacity < ids.size()) capacity *= 2;
                std::vector<uint32_t> padded(capacity, 0);
                std::copy(ids.begin(), ids.end(), padded.begin());
                // The padding is counted too, since the decoder charges the whole array before
                // cutting it down to _size.
                elements_ += capacity;
                items = g_.AddPrimitiveArray(PrimitiveType::UInt32, padded.data(), capacity);
            }
            Set(n, 0, WValue::Ref(items));
            Set(n, 1, WValue::Int32(static_cast<int32_t>(ids.size())));
            // _version again equals the item count, as after that many additions.
            Set(n, 2, WValue::Int32(static_cast<int32_t>(ids.size())));
            return n;
        });
    }

    uint32_t PlayerNode(const Player& player) {
        return Shared(static_cast<const void*>(&player), [&] {
            const Player::Fields& f = player.GetFields();
            const uint32_t n = Class(&L_.player);
            Set(n, 0, WValue::UInt32(f.id));
            Set(n, 1, WValue::Int32(f.rank));
            Set(n, 2, Enum(&L_.playerType, static_cast<int32_t>(f.type)));
            Set(n, 3, WValue::Ref(TableNode(L_.mapMI, f.competition_scores, [&](const auto& v) { return IntArray(v); })));
            Set(n, 4, WValue::Ref(TableNode(L_.mapMB, f.competition_isplayed, [&](const auto& v) { return BoolArray(v); })));
            Set(n, 5, WValue::Ref(TableNode(L_.mapMB, f.competition_tutorialView, [&](const auto& v) { return BoolArray(v); })));
            Set(n, 6, WValue::Int32(f.numberStartLuckyCard));
            Set(n, 7, WValue::Bool(f.askToUseLuckCard));
            Set(n, 8, WValue::Bool(f.inLastChanceState));
            Set(n, 9, WValue::Bool(f.usedLastChance));
            Set(n, 10, WValue::Bool(f.seeForceMessage));
            Set(n, 11, WValue::Bool(f.seeWeakMessage));
            // Members are set by position, so this index and its neighbours follow the player
            // layout; a null list stays null in the stream.
            Set(n, 12, f.seeProvocation ? WValue::Ref(ListNode(*f.seeProvocation)) : WValue::Null());
            return n;
        });
    }

    const Layouts& L_;
    WriteGraph& g_;
    const SaveLimits& limits_;
    // Elements the decoder will count: map entries and array lengths, each shared object once.
    uint64_t elements_ = 0;
    // Maps object addresses to node indexes. Addresses identify objects only while the save stays
    // alive and unchanged, which holds for one Encode run.
    std::unordered_map<const void*, uint32_t> seen_;
    // Searched linearly, as it holds at most three comparers: those for PlayerType, MissionType
    // and UInt32 keys.
    std::vector<std::pair<const WLayout*, uint32_t>> comparers_;
    std::vector<uint8_t> bytes_;
    uint32_t emptyItems_ = 0;
    bool emptyPairs_;
};

// ---------------------------------------------------------------- decoding

/// Thrown inside the decoder only; turned into an error value at its boundary.
struct DecodeFailure {
    std::string message;
};

// Walks one parsed document and builds the save from it. The memo tables, the member path and the
// element count all belong to that single run, so each document needs a new decoder.
class SaveDecoder {
public:
    SaveDecoder(const Document& d, const Layouts& l, const SaveLimits& limits) : d_(d), L_(l), limits_(limits) {
        // The expected names come from the Game profile whichever runtime wrote the stream. This
        // works because both sides are normalized before they are compared, which removes the
        // assembly versions.
        static const NormNames game = Norm(LayoutsFor(SaveProfile::Game()).names);
        N_ = &game;
        normalized_.resize(d.classes.size());
        done_.resize(d.classes.size());
    }

    std::shared_ptr<SaveData> Decode() {
        const Object& root = d_.Root();
        // The kind is tested first because NameOf looks the object up by its class record, which
        // only a class object has.
        if (root.kind != Object::Kind::Class || NameOf(root) != kSaveData)
            Fail("the root object is " + Describe(root) + ", not " + std::string(kSaveData));
        CheckLibrary(root, kSaveData);
        auto save = std::make_shared<SaveData>();
        Path p(*this, "SaveData");
        // Members are found by name, and an absent one leaves the default in place, so a stream
        // with fewer members or another member order still decodes.
        if (const Value* v = Member(root, "idUser")) {
            Path m(*this, ".idUser");
            save->idUser = String(*v);
        }
        if (const Value* v = Member(root, "lastSaveDate")) {
            Path m(*this, ".lastSaveDate");
            if (v->kind != Value::Kind::Primitive || v->primitive != PrimitiveType::DateTime) Fail("expected a DateTime");
            save->lastSaveDate = DateTime::FromBits(v->bits);
            if (save->lastSaveDate.ticks > DateTime::kMaxTicks) Fail("date ticks out of range");
        }
        if (const Value* v = Member(root, "gameData")) {
            Path m(*this, ".gameData");
            save->gameData = GameDataOf(*v);
        }
        return save;
    }

private:
    // Norm fills this struct by position, so the fields must keep the same order as its list.
    struct NormNames {
        std::string dictU, dictPT, dictMI, dictMB, list, pairU, pairPT, pairMI, pairMB;
    };
    static NormNames Norm(const Names& n) {
        return {NormalizeTypeName(n.dictU), NormalizeTypeName(n.dictPT), NormalizeTypeName(n.dictMI),
                NormalizeTypeName(n.dictMB), NormalizeTypeName(n.list),   NormalizeTypeName(n.pairU),
                NormalizeTypeName(n.pairPT), NormalizeTypeName(n.pairMI), NormalizeTypeName(n.pairMB)};
    }

    /// Scoped segment of the member path named in error messages: a member name or an element index.
    struct Path {
        // The constructor adds a segment and the destructor removes it, so the path is right on
        // every way out of a scope. Only a view of the name is stored, so the text must outlive
        // the segment; callers pass literals. Index -1 marks a name.
        Path(SaveDecoder& d, std::string_view part) : d_(d) { d.path_.push_back({part, -1}); }
        Path(SaveDecoder& d, size_t index) : d_(d) { d.path_.push_back({{}, static_cast<int64_t>(index)}); }
        ~Path() { d_.path_.pop_back(); }
        SaveDecoder& d_;
    };

    /// The class name of a class object without assembly versions, computed once per class record.
    const std::string& NameOf(const Object& o) {
        if (!done_[o.classIndex]) {
            normalized_[o.classIndex] = NormalizeTypeName(d_.classes[o.classIndex].name);
            done_[o.classIndex] = true;
        }
        return normalized_[o.classIndex];
    }

    [[noreturn]] void Fail(const std::string& what) const {
        std::string path;
        // Names bring their own dot and indexes get brackets, as in
        // SaveData.gameData.soloData.players[0]. The text is assembled before the throw, because
        // unwinding empties the path.
        for (const auto& [part, index] : path_) path += index < 0 ? std::string(part) : "[" + std::to_string(index) + "]";
        throw DecodeFailure{path.empty() ? what : path + ": " + what};
    }

    std::string Describe(const Object& o) const {
        switch (o.kind) {
        case Object::Kind::Class: return "an object of class " + d_.ClassOf(o).name;
        case Object::Kind::String: return "a string";
        case Object::Kind::PrimitiveArray: return "an array of " + std::string(PrimitiveName(o.elementPrimitive));
        case Object::Kind::Array: return "an object array";
        }
        return "an object";
    }

    // Keeps a running total over the whole decode. An array reached through two tables is charged
    // twice because it is copied twice, while a memoised map or list is charged once.
    void Spend(uint64_t n) {
        spent_ += n;
        if (spent_ > limits_.maxElements) Fail("the save expands to more than " + std::to_string(limits_.maxElements) + " elements");
    }

    void CheckLibrary(const Object& o, std::string_view cls) const {
        if (AssemblySimpleName(d_.LibraryOf(o)) != kGameLibraryName)
            Fail("class " + std::string(cls) + " comes from library '" + std::string(d_.LibraryOf(o)) + "'");
    }

    // A null result means that the class has no such member, which differs from a member that is
    // present and holds a null value.
    const Value* Member(const Object& o, std::string_view name) const {
        const int i = d_.MemberIndex(o, name);
        return i < 0 ? nullptr : &o.values[static_cast<size_t>(i)];
    }

    /// The class object a value refers to, checked against the expected (normalized) class name; null for null.
    const Object* ClassOf(const Value& v, std::string_view expected, bool gameClass) {
        if (v.kind == Value::Kind::Null) return nullptr;
        if (v.kind != Value::Kind::Object) Fail("expected an object of class " + std::string(expected) + ", found a primitive");
        const Object& o = d_.objects[v.object];
        if (o.kind != Object::Kind::Class || NameOf(o) != expected)
            Fail("expected an object of class " + std::string(expected) + ", found " + Describe(o));
        // Runtime types such as maps, pairs and lists are requested with gameClass false and are
        // recognised by their name alone.
        if (gameClass) CheckLibrary(o, expected);
        return &o;
    }
    const Object& Required(const Value& v, std::string_view expected, bool gameClass) {
        const Object* o = ClassOf(v, expected, gameClass);
        if (!o) Fail("null where an object of class " + std::string(expected) + " is required");
        return *o;
    }

    std::string String(const Value& v) {
        // A null string reads as an empty one.
        if (v.kind == Value::Kind::Null) return {};
        if (v.kind != Value::Kind::Object || d_.objects[v.object].kind != Object::Kind::String) Fail("expected a string");
        return d_.objects[v.object].text;
    }

    // Accepts an integer of any width and then applies the caller's range, so a value stored as
    // Int16 can still fill an Int32 field. An absent member gives 0.
    int64_t Integer(const Value* v, int64_t min, int64_t max) {
        if (!v) return 0;
        if (v->kind != Value::Kind::Primitive) Fail("expected an integer");
        int64_t x;
        switch (v->primitive) {
        // The bits are cast to the exact stored type first, which restores the sign: 0xFF is 255
        // as a Byte but -1 as an SByte.
        case PrimitiveType::Byte: x = static_cast<uint8_t>(v->bits); break;
        case PrimitiveType::SByte: x = static_cast<int8_t>(v->bits); break;
        case PrimitiveType::Int16: x = static_cast<int16_t>(v->bits); break;
        case PrimitiveType::UInt16: x = static_cast<uint16_t>(v->bits); break;
        case PrimitiveType::Int32: x = static_cast<int32_t>(v->bits); break;
        case PrimitiveType::UInt32: x = static_cast<uint32_t>(v->bits); break;
        case PrimitiveType::Int64: x = static_cast<int64_t>(v->bits); break;
        case PrimitiveType::UInt64:
            // Values above INT64_MAX would turn negative in the signed result, so they are refused
            // before the cast.
            if (v->bits > static_cast<uint64_t>(INT64_MAX)) Fail("integer out of range");
            x = static_cast<int64_t>(v->bits);
            break;
        default: Fail("expected an integer, found " + std::string(PrimitiveName(v->primitive)));
        }
        if (x < min || x > max) Fail("integer " + std::to_string(x) + " out of range");
        return x;
    }
    bool Bool(const Value* v) {
        // An absent flag reads as false, but a present one must be a Boolean; unlike Integer, no
        // other type is converted.
        if (!v) return false;
        if (v->kind != Value::Kind::Primitive || v->primitive != PrimitiveType::Boolean) Fail("expected a Boolean");
        return v->bits != 0;
    }

    /// Any 32-bit value: one that a later version of the game added is kept as its number and written back.
    template <class E>
    E Enum(const Value& v, std::string_view name) {
        // An enum arrives as an object of its own class wrapping one number, so null is an error
        // here.
        const Object& o = Required(v, name, true);
        const Value* x = Member(o, "value__");
        if (!x) Fail(std::string(name) + " without value__");
        return static_cast<E>(static_cast<int32_t>(Integer(x, INT32_MIN, INT32_MAX)));
    }
    template <class E>
    static std::string KeyName(E e) {
        const auto name = EnumName(e);
        // A value without a name falls back to its number, so an error about an unknown key still
        // identifies it.
        return name.empty() ? std::to_string(static_cast<int32_t>(e)) : std::string(name);
    }

    std::shared_ptr<SaveData::GameData> GameDataOf(const Value& v) {
        const Object* o = ClassOf(v, kGameData, true);
        if (!o) return nullptr;
        auto g = std::make_shared<SaveData::GameData>();
        // Both parts are cleared so that an absent member reads as null and not as whatever a new
        // GameData starts with.
        g->soloData = nullptr;
        g->versusData = nullptr;
        if (const Value* m = Member(*o, "soloData")) {
            Path p(*this, ".soloData");
            g->soloData = Info<SaveData::SoloData>(*m, kSoloData, solo_);
        }
        if (const Value* m = Member(*o, "versusData")) {
            Path p(*this, ".versusData");
            g->versusData = Info<SaveData::VersusData>(*m, kVersusData, versus_);
        }
        return g;
    }

    template <class T>
    std::shared_ptr<T> Info(const Value& v, std::string_view cls, std::unordered_map<uint32_t, std::shared_ptr<T>>& memo) {
        const Object* o = ClassOf(v, cls, true);
        if (!o) return nullptr;
        // Keyed by the object's index in the document, so two references in the stream give one
        // shared object, the counterpart of Shared in the encoder. The class check above runs even
        // when the object is already known.
        if (auto it = memo.find(v.object); it != memo.end()) return it->second;
        auto info = std::make_shared<T>();
        info->players = nullptr;
        if (const Value* m = Member(*o, "players")) {
            Path p(*this, ".players");
            info->players = Roster(*m);
        }
        if (const Value* m = Member(*o, "difficultyMode")) {
            Path p(*this, ".difficultyMode");
            info->difficultyMode = Enum<DifficultyMode>(*m, "DifficultyMode");
        }
        // Stored once the object is complete. A stream cannot loop back to an unfinished one,
        // because each level below expects a different class.
        memo.emplace(v.object, info);
        return info;
    }

    /// Visits the pairs of a runtime map: `pair(key, value)` for each, in stream order.
    template <class Fn>
    void Pairs(const Object& dict, std::string_view pairName, Fn pair) {
        const Value* kvp = Member(dict, "KeyValuePairs");
        // An empty map may omit this member or hold null; either means no pairs. The stored
        // Version and HashSize aren't consulted, as the map is rebuilt from its pairs alone.
        if (!kvp || kvp->kind == Value::Kind::Null) return;
        if (kvp->kind != Value::Kind::Object || d_.objects[kvp->object].kind != Object::Kind::Array)
            Fail("KeyValuePairs is not an array");
        const Object& array = d_.objects[kvp->object];
        Spend(array.values.size());
        for (size_t i = 0; i < array.values.size(); ++i) {
            Path p(*this, i);
            const Object& pr = Required(array.values[i], pairName, false);
            const Value* k = Member(pr, "key");
            const Value* v = Member(pr, "value");
            // Both members must exist, though a value may be null; the callback decides what null
            // means.
            if (!k || !v) Fail("pair without key or value");
            pair(*k, *v);
        }
    }

    void CheckComparer(const Object& dict, std::string_view key) {
        const Value* c = Member(dict, "Comparer");
        // A missing or null comparer is accepted. The stored comparer is only checked and has no
        // part in the rebuilt map.
        if (!c || c->kind == Value::Kind::Null) return;
        if (c->kind != Value::Kind::Object || d_.objects[c->object].kind != Object::Kind::Class) Fail("Comparer is not an object");
        const std::string& name = NameOf(d_.objects[c->object]);
        // Runtimes name the default comparer of a key type differently; any of them rebuilds the map.
        const std::string_view n(name);
        if (n.starts_with(kGeneric) && n.ends_with(key)) {
            // Cuts out the class between prefix and key:
            // System.Collections.Generic.ObjectEqualityComparer`1[[PlayerType, Assembly-CSharp]]
            // leaves ObjectEqualityComparer`1. The prefix has no bracket and the key starts with
            // one, so they cannot overlap and the length cannot fall below zero.
            const std::string_view cls = n.substr(kGeneric.size(), n.size() - kGeneric.size() - key.size());
            for (std::string_view known : {"ObjectEqualityComparer`1", "GenericEqualityComparer`1", "EnumEqualityComparer`1",
                                           "EqualityComparer`1+DefaultComparer"})
                if (cls == known) return;
        }
        Fail("unexpected comparer class " + name);
    }

    std::shared_ptr<PlayerDictionary> Roster(const Value& v) {
        const Object* o = ClassOf(v, N_->dictPT, false);
        if (!o) return nullptr;
        if (auto it = rosters_.find(v.object); it != rosters_.end()) return it->second;
        CheckComparer(*o, "[[PlayerType, Assembly-CSharp]]");
        auto roster = std::make_shared<PlayerDictionary>();
        Pairs(*o, N_->pairPT, [&](const Value& k, const Value& val) {
            const auto type = Enum<PlayerType>(k, "PlayerType");
            // Insert returns false for a key that is already present, so a duplicate becomes an
            // error and doesn't silently drop one of the values.
            if (!roster->Insert(type, Players(val))) Fail("key " + KeyName(type) + " appears twice");
        });
        rosters_.emplace(v.object, roster);
        return roster;
    }

    std::shared_ptr<PlayerMap> Players(const Value& v) {
        const Object* o = ClassOf(v, N_->dictU, false);
        if (!o) return nullptr;
        if (auto it = maps_.find(v.object); it != maps_.end()) return it->second;
        CheckComparer(*o, "[[System.UInt32, mscorlib]]");
        auto map = std::make_shared<PlayerMap>();
        Pairs(*o, N_->pairU, [&](const Value& k, const Value& val) {
            // The range makes the cast lossless: a stored Int32 of -1 is refused and doesn't
            // become 4294967295.
            const auto id = static_cast<uint32_t>(Integer(&k, 0, UINT32_MAX));
            if (!map->Insert(id, PlayerOf(val))) Fail("key " + std::to_string(id) + " appears twice");
        });
        maps_.emplace(v.object, map);
        return map;
    }

    template <class T>
    std::vector<T> PrimitiveArray(const Value& v, PrimitiveType p) {
        // A null array reads as an empty one.
        if (v.kind == Value::Kind::Null) return {};
        if (v.kind != Value::Kind::Object) Fail("expected an array of " + std::string(PrimitiveName(p)));
        const Object& a = d_.objects[v.object];
        // The element type must match exactly, as array elements aren't widened the way Integer
        // does for single values.
        if (a.kind != Object::Kind::PrimitiveArray || a.elementPrimitive != p)
            Fail("expected an array of " + std::string(PrimitiveName(p)) + ", found " + Describe(a));
        // Charged before the vector is allocated, so a length beyond the limit fails without
        // taking the memory.
        Spend(a.length);
        std::vector<T> out(a.length);
        const int size = PrimitiveSize(p);
        for (uint32_t i = 0; i < a.length; ++i) {
            uint64_t bits = 0;
            // Assembles each element from little-endian bytes: 01 02 00 00 gives 1 + 2 * 256 =
            // 513. Going byte by byte makes the result independent of the host's byte order and
            // alignment.
            for (int b = 0; b < size; ++b) bits |= static_cast<uint64_t>(a.bytes[static_cast<size_t>(i) * size + b]) << (8 * b);
            if constexpr (std::is_same_v<T, bool>) out[i] = bits != 0;
            else out[i] = static_cast<T>(bits);
        }
        return out;
    }

    // Returns the table by value and keeps no memo, so a map object that two players refer to is
    // copied for each. A null reference gives an empty table.
    template <class MapT, class Elem>
    MapT Table(const Value& v, std::string_view dict, std::string_view pair, PrimitiveType p) {
        MapT map;
        const Object* o = ClassOf(v, dict, false);
        if (!o) return map;
        CheckComparer(*o, "[[MissionType, Assembly-CSharp]]");
        Pairs(*o, pair, [&](const Value& k, const Value& val) {
            const auto type = Enum<MissionType>(k, "MissionType");
            if (!map.Insert(type, PrimitiveArray<Elem>(val, p))) Fail("key " + KeyName(type) + " appears twice");
        });
        return map;
    }

    std::shared_ptr<Player::IdList> List(const Value& v) {
        const Object* o = ClassOf(v, N_->list, false);
        // A null list becomes a new empty one, so a list written as null doesn't come back as
        // null.
        if (!o) return std::make_shared<Player::IdList>();
        if (auto it = lists_.find(v.object); it != lists_.end()) return it->second;
        std::vector<uint32_t> items;
        if (const Value* m = Member(*o, "_items")) items = PrimitiveArray<uint32_t>(*m, PrimitiveType::UInt32);
        const auto size = static_cast<size_t>(Integer(Member(*o, "_size"), 0, INT32_MAX));
        // The backing array may be longer than the list: 8 slots with a _size of 5 leave 5 ids. A
        // _size beyond the array is refused, because resize would otherwise fill in zeros that the
        // stream doesn't contain.
        if (size > items.size()) Fail("_size " + std::to_string(size) + " is larger than _items");
        items.resize(size);
        auto list = std::make_shared<Player::IdList>(std::move(items));
        lists_.emplace(v.object, list);
        return list;
    }

    std::shared_ptr<Player> PlayerOf(const Value& v) {
        const Object* o = ClassOf(v, kPlayer, true);
        if (!o) return nullptr;
        if (auto it = players_.find(v.object); it != players_.end()) return it->second;
        Path p(*this, ".Player");
        // Members read behind a presence test keep the defaults set here when they are absent. The
        // plain integers and flags are always assigned, and become 0 or false.
        Player::Fields f;
        f.id = static_cast<uint32_t>(Integer(Member(*o, "id"), 0, UINT32_MAX));
        f.rank = static_cast<int32_t>(Integer(Member(*o, "rank"), INT32_MIN, INT32_MAX));
        if (const Value* m = Member(*o, "type")) f.type = Enum<PlayerType>(*m, "PlayerType");
        if (const Value* m = Member(*o, "competition_scores"))
            f.competition_scores = Table<Player::ScoreMap, int32_t>(*m, N_->dictMI, N_->pairMI, PrimitiveType::Int32);
        if (const Value* m = Member(*o, "competition_isplayed"))
            f.competition_isplayed = Table<Player::FlagMap, bool>(*m, N_->dictMB, N_->pairMB, PrimitiveType::Boolean);
        if (const Value* m = Member(*o, "competition_tutorialView"))
            f.competition_tutorialView = Table<Player::FlagMap, bool>(*m, N_->dictMB, N_->pairMB, PrimitiveType::Boolean);
        f.numberStartLuckyCard = static_cast<int32_t>(Integer(Member(*o, "numberStartLuckyCard"), INT32_MIN, INT32_MAX));
        f.askToUseLuckCard = Bool(Member(*o, "askToUseLuckCard"));
        f.inLastChanceState = Bool(Member(*o, "inLastChanceState"));
        f.usedLastChance = Bool(Member(*o, "usedLastChance"));
        f.seeForceMessage = Bool(Member(*o, "seeForceMessage"));
        f.seeWeakMessage = Bool(Member(*o, "seeWeakMessage"));
        if (const Value* m = Member(*o, "seeProvocation")) f.seeProvocation = List(*m);
        auto player = std::make_shared<Player>(std::move(f));
        players_.emplace(v.object, player);
        return player;
    }

    // The document is referenced, not owned, and must outlive the decoder. The finished save
    // doesn't depend on it, since strings and arrays are copied out.
    const Document& d_;
    const Layouts& L_;
    const SaveLimits& limits_;
    const NormNames* N_;
    std::vector<std::string> normalized_;
    std::vector<bool> done_;
    std::vector<std::pair<std::string_view, int64_t>> path_;
    uint64_t spent_ = 0;
    // The memo tables go from document object index to finished object, one table per type. They
    // end with the decoder, while the save keeps the shared objects alive.
    std::unordered_map<uint32_t, std::shared_ptr<SaveData::SoloData>> solo_;
    std::unordered_map<uint32_t, std::shared_ptr<SaveData::VersusData>> versus_;
    std::unordered_map<uint32_t, std::shared_ptr<PlayerDictionary>> rosters_;
    std::unordered_map<uint32_t, std::shared_ptr<PlayerMap>> maps_;
    std::unordered_map<uint32_t, std::shared_ptr<Player>> players_;
    std::unordered_map<uint32_t, std::shared_ptr<Player::IdList>> lists_;
};

}  // namespace

// Returned by reference to a single object because LayoutsFor recognises the profile by address; a
// copy would take the per-thread slot for custom profiles.
const SaveProfile& SaveProfile::Game() {
    static const SaveProfile p{std::string(kRuntime20), SaveProfile::EnumComparer::Object, false};
    return p;
}

const SaveProfile& SaveProfile::Mono() {
    // Differs from the game profile in the runtime version and in the comparer class for enum
    // keys; both leave the pairs out of empty maps.
    static const SaveProfile p{std::string(kRuntime40), SaveProfile::EnumComparer::Enum, false};
    return p;
}

// Starts from the smallest prime the helper gives and expands until the count fits, so the result
// follows the growth steps of a map filled entry by entry. A count of 0 returns that first prime;
// the encoder writes 0 for an empty map itself.
int32_t DictionaryHashSize(uint32_t count) {
    int32_t size = SerializableDictionaryBase::PrimeHelper::GetPrime(0);
    while (static_cast<uint32_t>(size) < count) size = SerializableDictionaryBase::PrimeHelper::ExpandPrime(size);
    return size;
}

void EncodeSave(const SaveData& save, std::vector<uint8_t>& out, const SaveProfile& profile) {
    // One graph per thread lets successive saves reuse it without concurrent encodes touching each
    // other's nodes.
    thread_local WriteGraph graph;
    const SaveLimits limits;
    // Cleared before encoding, so that a throw from the encoder leaves the output empty and not
    // holding an older stream.
    out.clear();
    SaveEncoder(LayoutsFor(profile), graph, profile.emptyMapsWithPairs, limits).Encode(save);
    // Runs after the encoder is gone: the graph holds the nodes, and the layouts they point to are
    // kept by LayoutsFor.
    WriteStream(graph, out, limits.stream);
}

Result<std::shared_ptr<SaveData>> DecodeSave(std::span<const uint8_t> bytes, const SaveLimits& limits) {
    auto doc = ReadDocument(bytes, limits.stream);
    // A stream that cannot be parsed returns the reader's own error, and the walk below doesn't
    // start.
    if (!doc) return doc.error();
    try {
        return SaveDecoder(doc.value(), LayoutsFor(SaveProfile::Game()), limits).Decode();
    } catch (const DecodeFailure& f) {
        // The message already contains the member path, so callers get the place of the failure
        // without handling exceptions.
        return Error{f.message};
    } catch (const std::bad_alloc&) {
        return Error{"out of memory while decoding the save"};
    }
}

}  // namespace veka
