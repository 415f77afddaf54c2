/*
 * Encodes saves in memory and checks what comes back: the decoded object graph, its JSON form, a
 * second encoding, or the raw stream records read by nrbf::ReadDocument. The rejection tests start
 * from a valid stream, damage it, and look for a fragment of the error text, so a stream refused
 * for the wrong reason also fails. SaveFixtures supplies the filled saves, while small ones are
 * built in place. The last tests turn to MyExtensions, first its null handling, clones and vector
 * maths, then the camera and collider helpers, which need live GameObjects and so run on
 * HeadlessFixture.
 */
#include <gtest/gtest.h>

#include "SaveFixtures.h"
#include "persistence/MyExtensions.h"
#include "persistence/SaveCodec.h"
#include "persistence/SaveJson.h"
#include "persistence/nrbf/NrbfReader.h"
#include "persistence/nrbf/NrbfWriter.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

using nrbf::Document;
using nrbf::Object;

std::vector<uint8_t> Encode(const SaveData& s, const SaveProfile& p = SaveProfile::Game()) {
    std::vector<uint8_t> out;
    EncodeSave(s, out, p);
    return out;
}

// A stream that decodes yields the word "decoded", so a test searching for an error text fails
// with a readable message and error() is not called on a good result.
std::string DecodeError(const std::vector<uint8_t>& bytes) {
    auto r = DecodeSave(bytes);
    return r ? std::string("decoded") : r.error().Describe();
}

/// Objects of the stream whose class name starts with `prefix`.
std::vector<const Object*> ClassObjects(const Document& d, std::string_view prefix) {
    // The pointers lead into d.objects, so the document must outlive the returned vector and keep
    // its objects unchanged.
    std::vector<const Object*> out;
    for (const auto& o : d.objects)
        if (o.kind == Object::Kind::Class && d.ClassOf(o).name.starts_with(prefix)) out.push_back(&o);
    return out;
}

TEST(SaveCodec, FreshSaveRoundTrips) {
    const SaveData fresh;
    const auto decoded = DecodeSave(Encode(fresh));
    ASSERT_TRUE(decoded) << decoded.error().Describe();
    // The first star opens the result and the second the pointer it holds; s is a reference, so
    // decoded has to stay in scope.
    const SaveData& s = **decoded;
    EXPECT_EQ(s.idUser, "");
    EXPECT_EQ(s.lastSaveDate, nrbf::DateTime::UnixEpochUtc());
    // The casts give both slots one pointer type, which the braced list needs.
    for (const SaveData::GameInfo* slot : {static_cast<SaveData::GameInfo*>(s.gameData->soloData.get()),
                                           static_cast<SaveData::GameInfo*>(s.gameData->versusData.get())}) {
        EXPECT_EQ(slot->difficultyMode, DifficultyMode::APPRENTI);
        ASSERT_EQ(slot->players->size(), 2u);
        // HUMAN comes first because the roster is walked in the order of its entries, and that
        // order is part of the format.
        EXPECT_EQ(slot->players->begin()->key, PlayerType::HUMAN);
        EXPECT_TRUE((*slot->players->Find(PlayerType::HUMAN))->empty());
        EXPECT_TRUE((*slot->players->Find(PlayerType::BOT))->empty());
    }
}

TEST(SaveCodec, FullRosterKeepsOrderAndEveryField) {
    const auto save = test::FullSave();
    const auto bytes = Encode(*save);
    const auto decoded = DecodeSave(bytes);
    ASSERT_TRUE(decoded) << decoded.error().Describe();
    EXPECT_EQ(SaveToJson(**decoded), SaveToJson(*save));
    // Equal bytes are the stricter check: a changed entry order or a lost shared reference would
    // show here even if the JSON came out alike.
    EXPECT_EQ(Encode(**decoded), bytes);
}

TEST(SaveCodec, ContainersAreWrittenAsTheRuntimeWritesThem) {
    auto save = test::FullSave();
    // humans is a reference into the save, so the inserts below change what gets encoded.
    auto& humans = **save->gameData->soloData->players->Find(PlayerType::HUMAN);
    auto three = std::make_shared<Player>(10, PlayerType::HUMAN);
    auto five = std::make_shared<Player>(11, PlayerType::HUMAN);
    auto seventeen = std::make_shared<Player>(12, PlayerType::HUMAN);
    // One counter fills three lists: ids 0 to 2, 0 to 4 and 0 to 16, giving the sizes 3, 5 and 17
    // looked up below.
    for (uint32_t i = 0; i < 17; ++i) {
        if (i < 3) three->AddSeeProvocation(i);
        if (i < 5) five->AddSeeProvocation(i);
        seventeen->AddSeeProvocation(i);
    }
    humans.Insert(10, three);
    humans.Insert(11, five);
    humans.Insert(12, seventeen);
    const auto doc = nrbf::ReadDocument(Encode(*save));
    ASSERT_TRUE(doc);
    const Document& d = *doc;

    // List capacity: 3 → 4, 5 → 8, 17 → 32; _size and _version are the count.
    std::map<int32_t, uint32_t> capacityBySize;
    for (const Object* list : ClassObjects(d, "System.Collections.Generic.List`1")) {
        // The members sit in a fixed order: values[0] refers to the item array, values[1] is the
        // size and values[2] the version.
        const auto size = static_cast<int32_t>(list->values[1].bits);
        // The capacity is the length of the separate array object, not of the list. It starts at 4
        // and doubles until the items fit, so 17 items pass 4, 8 and 16 and get 32.
        capacityBySize[size] = d.objects[list->values[0].object].length;
        EXPECT_EQ(list->values[2].bits, list->values[1].bits);
    }
    EXPECT_EQ(capacityBySize[0], 0u);
    EXPECT_EQ(capacityBySize[3], 4u);
    EXPECT_EQ(capacityBySize[5], 8u);
    EXPECT_EQ(capacityBySize[17], 32u);

    // Maps: HashSize from the growth table, Version the additions, one comparer per key type.
    std::set<uint32_t> missionComparers;
    for (const Object* map : ClassObjects(d, "System.Collections.Generic.Dictionary`2")) {
        const auto& cls = d.ClassOf(*map);
        // Here values[0] is the version, equal to the entry count for these maps, values[1] the
        // comparer and values[2] the hash size.
        const auto count = static_cast<int32_t>(map->values[0].bits);
        EXPECT_EQ(static_cast<int32_t>(map->values[2].bits), count ? DictionaryHashSize(static_cast<uint32_t>(count)) : 0);
        // The fourth member, the pairs, is present only when the map has entries, so an empty map
        // has a class record of its own with three members.
        EXPECT_EQ(cls.memberNames.size(), count ? 4u : 3u);
        // The set gathers object ids; a single id at the end means that the mission maps refer to
        // one comparer object instead of one each.
        if (cls.name.find("[[MissionType") != std::string::npos) missionComparers.insert(map->values[1].object);
    }
    EXPECT_EQ(missionComparers.size(), 1u);
    // The counts lie on both sides of each growth step: 3 entries still fit a size of 3, the
    // fourth moves it to 7, the eighth to 17 and the eighteenth to 37.
    const struct { uint32_t count; int32_t size; } sizes[] = {{1, 3}, {3, 3}, {4, 7}, {7, 7}, {8, 17}, {17, 17}, {18, 37}};
    for (const auto& s : sizes) EXPECT_EQ(DictionaryHashSize(s.count), s.size) << s.count;

    // Every empty list shares one empty array, as in a fresh runtime.
    std::set<uint32_t> emptyItems;
    for (const Object* list : ClassObjects(d, "System.Collections.Generic.List`1"))
        if (list->values[1].bits == 0) emptyItems.insert(list->values[0].object);
    EXPECT_EQ(emptyItems.size(), 1u);
}

TEST(SaveCodec, AcceptsWhatOtherRuntimesWrite) {
    const auto save = test::FullSave();
    const SaveProfile profiles[] = {
        SaveProfile::Mono(),
        {"mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089", SaveProfile::EnumComparer::Default, true},
        {"mscorlib, Version=2.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089", SaveProfile::EnumComparer::Object, true},
    };
    for (const auto& p : profiles) {
        // DecodeSave is not told the profile, so it has to recognise the library version and the
        // comparer class from the stream alone.
        const auto decoded = DecodeSave(Encode(*save, p));
        ASSERT_TRUE(decoded) << p.mscorlib << ": " << decoded.error().Describe();
        EXPECT_EQ(SaveToJson(**decoded), SaveToJson(*save));
    }
}

TEST(SaveCodec, SharedObjectsStayShared) {
    auto save = std::make_shared<SaveData>();
    auto p = std::make_shared<Player>(1, PlayerType::HUMAN);
    auto copy = std::make_shared<Player>(*p);  // shares the provocation list
    (*save->gameData->soloData->players->Find(PlayerType::HUMAN))->Insert(1, p);
    (*save->gameData->soloData->players->Find(PlayerType::BOT))->Insert(2, copy);
    // Both slots now hold the same roster object, not two equal ones.
    save->gameData->versusData->players = save->gameData->soloData->players;
    const auto decoded = DecodeSave(Encode(*save));
    ASSERT_TRUE(decoded) << decoded.error().Describe();
    const auto& g = *(*decoded)->gameData;
    // These are shared pointers, so equality means one object. Two separate rosters with the same
    // content would fail.
    EXPECT_EQ(g.soloData->players, g.versusData->players);
    const auto& a = *(*g.soloData->players->Find(PlayerType::HUMAN))->Find(1);
    const auto& b = *(*g.soloData->players->Find(PlayerType::BOT))->Find(2);
    // This too compares pointers: the list shared by the human and its copy has to be decoded once
    // and attached to both players.
    EXPECT_EQ(a->GetFields().seeProvocation, b->GetFields().seeProvocation);
}

/// Replaces every occurrence of `from` by `to` (same length) in the bytes.
std::vector<uint8_t> Patch(std::vector<uint8_t> bytes, std::string_view from, std::string_view to) {
    std::string s(bytes.begin(), bytes.end());
    // Without a match the stream would stay undamaged and the case would test nothing, so a
    // pattern that no longer occurs is reported here.
    EXPECT_NE(s.find(from), std::string::npos) << from;
    // The search goes on behind the replacement, so it ends even if the new text contains the old.
    // Equal lengths keep the length prefixes of the strings in the stream valid.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, to.size(), to);
    return {s.begin(), s.end()};
}

TEST(SaveCodec, RejectsEveryStreamThatIsNotASave) {
    const auto full = Encode(*test::FullSave());
    const auto fresh = Encode(SaveData());
    // The error is a fragment expected anywhere in the description. In the player case \x06 is the
    // length byte in front of the six-letter name, which keeps the patch away from longer names
    // such as PlayerType.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    } cases[] = {
        {"empty", {}, "empty stream"},
        {"no header", {0x0B}, "not a serialized object stream"},
        {"truncated", std::vector<uint8_t>(full.begin(), full.begin() + 200), "unexpected end of stream"},
        {"foreign root class", Patch(fresh, "SaveManager+SaveData\x03", "SaveManager+SaveDatX\x03"), "the root object is"},
        {"foreign player class", Patch(full, "\x06Player", "\x06Playex"), "expected an object of class Player"},
        {"foreign comparer", Patch(full, "ObjectEqualityComparer`1[[MissionType", "ObjectEqualityComparer`1[[MissionTypf"),
         "unexpected comparer class"},
        {"foreign library", Patch(full, "Assembly-CSharp, Version=0.0.0.0", "Assembly-CSharX, Version=0.0.0.0"), "comes from library"},
    };
    for (const auto& c : cases) EXPECT_NE(DecodeError(c.bytes).find(c.error), std::string::npos) << c.name << ": " << DecodeError(c.bytes);
}

TEST(SaveCodec, OutOfRangeDatesAreErrors) {
    auto save = std::make_shared<SaveData>();
    // One tick past the maximum. The encoder writes the value as it is, so the range is enforced
    // when the stream is read.
    save->lastSaveDate.ticks = nrbf::DateTime::kMaxTicks + 1;
    EXPECT_NE(DecodeError(Encode(*save)).find("date ticks out of range"), std::string::npos);
}

TEST(SaveCodec, EnumerationValuesTheGameDoesNotKnowAreKeptAndWrittenBack) {
    const auto save = test::SaveWithUnknownValues();
    const auto bytes = Encode(*save);
    const auto decoded = DecodeSave(bytes);
    ASSERT_TRUE(decoded) << decoded.error().Describe();
    EXPECT_EQ(SaveToJson(**decoded), SaveToJson(*save));
    EXPECT_EQ(Encode(**decoded), bytes);
    const auto& g = *(*decoded)->gameData;
    // The numbers 7, 5 and 9 come from SaveWithUnknownValues; the casts show that they survive as
    // numbers and are not mapped to a known value.
    EXPECT_EQ(static_cast<int32_t>(g.soloData->difficultyMode), 7);
    const auto* later = g.versusData->players->Find(static_cast<PlayerType>(5));
    ASSERT_TRUE(later && *later);
    EXPECT_EQ(static_cast<int32_t>((**(*later)->Find(9)).Type()), 5);
    // A player under an unknown roster key does not stop the slot from counting as a tournament.
    EXPECT_TRUE(g.versusData->HoldsTournament());
}

TEST(SaveCodec, TheEncoderRefusesASaveTheDecoderWouldFindTooLarge) {
    // One human whose flags of one discipline fill the decoder's budget: 4 roster entries, 1 player entry, 1 pair.
    const uint32_t budget = SaveLimits{}.maxElements;
    auto withFlags = [](uint32_t n) {
        auto save = std::make_shared<SaveData>();
        auto player = std::make_shared<Player>(1, PlayerType::HUMAN);
        player->SetCompetitionPlayed(MissionType::SWORD, std::vector<bool>(n, true));
        (*save->gameData->soloData->players->Find(PlayerType::HUMAN))->Insert(1, player);
        return save;
    };
    // The six other elements and budget - 6 flags make exactly the budget, so this save has to
    // pass; budget - 5 flags are one element too many.
    const auto largest = Encode(*withFlags(budget - 6));
    EXPECT_TRUE(DecodeSave(largest)) << DecodeError(largest);
    // The buffer starts filled to show that a refused save leaves it empty rather than holding old
    // or partial bytes.
    std::vector<uint8_t> out{1, 2, 3};
    try {
        EncodeSave(*withFlags(budget - 5), out);
        ADD_FAILURE() << "a save past the budget was encoded";
    } catch (const nrbf::StreamLimitExceeded& e) {
        // The text has to name the elements, which tells this refusal from one caused by another
        // limit.
        EXPECT_NE(std::string(e.what()).find("elements"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(out.empty());
}

TEST(SaveCodec, EveryTruncationAndByteFlipFailsCleanly) {
    const auto full = Encode(*test::FullSave());
    // The loop starts at the empty prefix and stops one byte short of the full stream.
    for (size_t n = 0; n < full.size(); ++n) {
        const std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<ptrdiff_t>(n));
        ASSERT_FALSE(DecodeSave(cut)) << "prefix of " << n << " bytes decoded";
    }
    for (size_t i = 0; i < full.size(); i += 3) {
        auto flipped = full;
        // The mask moves with the position, so different bits change from one byte to the next. A
        // flip inside a plain value can still give a valid save, hence no expectation on the
        // result.
        flipped[i] ^= static_cast<uint8_t>(0x5A + i);
        (void)DecodeSave(flipped);  // decoded or an error; never a crash, a hang or a huge allocation
    }
}

TEST(SaveCodec, ExtensionsCodecAndClones) {
    EXPECT_FALSE(MyExtensions::SerializeToByteArray(nullptr));
    // A null source is a success that holds a null pointer, whereas a present but empty block,
    // checked below, is an error.
    const auto none = MyExtensions::Deserialize<SaveData>(nullptr);
    ASSERT_TRUE(none);
    EXPECT_EQ(none.value(), nullptr);
    const std::vector<uint8_t> empty;
    EXPECT_FALSE(MyExtensions::Deserialize<SaveData>(&empty));

    Player::ScoreMap scores;
    scores.Insert(MissionType::SWORD, {1, 2});
    scores.Insert(MissionType::BOW, {3});
    auto copy = MyExtensions::Clone(scores);
    (*copy.Find(MissionType::SWORD))[0] = 9;
    // The write through the copy must not reach the original, so the score lists themselves are
    // cloned and not just the map around them.
    EXPECT_EQ((*scores.Find(MissionType::SWORD))[0], 1);
    EXPECT_EQ(copy.begin()->key, MissionType::SWORD);
}

TEST(SaveCodec, VectorOperations) {
    // Positive angles turn counterclockwise: a quarter turn takes (1, 0) to (0, 1), within
    // rounding.
    const Vector2 r = MyExtensions::Rotate({1.f, 0.f}, 90.f);
    EXPECT_NEAR(r.x, 0.f, 1e-6f);
    EXPECT_NEAR(r.y, 1.f, 1e-6f);
    // The second argument names the axis left out: without y, (1, 2, 3) becomes (1, 3). ToVector3
    // goes the other way and puts 0 on that axis.
    EXPECT_EQ(MyExtensions::ToVector2({1.f, 2.f, 3.f}, {0.f, 1.f, 0.f}), Vector2(1.f, 3.f));
    EXPECT_EQ(MyExtensions::ToVector3({1.f, 2.f}, {0.f, 1.f, 0.f}), Vector3(1.f, 0.f, 2.f));
    EXPECT_EQ(MyExtensions::ToVector3({1.f, 2.f}, {0.f, 0.f, 1.f}), Vector3(1.f, 2.f, 0.f));
    EXPECT_TRUE(MyExtensions::inScreen({0.f, 1.f, 0.f}));
    EXPECT_FALSE(MyExtensions::inScreen({0.f, 0.f, 0.f}));
}

}  // namespace
}  // namespace veka

namespace veka {
namespace {

class ExtensionsInScene : public test::HeadlessFixture {};

TEST_F(ExtensionsInScene, CameraViewAndClosestPointOfA2DCollider) {
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    // Both points lie at the same depth; only the sideways distance of 100 takes the second out of
    // view.
    EXPECT_TRUE(MyExtensions::inCameraView({0.f, 0.f, 5.f}, *camera));
    EXPECT_FALSE(MyExtensions::inCameraView({100.f, 0.f, 5.f}, *camera));

    auto* box = GameObject::Create("Box")->AddComponent<BoxCollider2D>();
    box->SetSize({2.f, 2.f});
    const Vector2 outside = MyExtensions::ClosestPoint(*box, {3.f, 0.f});
    // The box is 2 wide around the origin, so its right edge is at x = 1 and (3, 0) is drawn back
    // to (1, 0).
    EXPECT_NEAR(outside.x, 1.f, 1e-3f);
    EXPECT_NEAR(outside.y, 0.f, 1e-3f);
    EXPECT_EQ(MyExtensions::ClosestPoint(*box, {0.5f, 0.2f}), Vector2(0.5f, 0.2f)) << "inside: the point itself";
}

}  // namespace
}  // namespace veka
