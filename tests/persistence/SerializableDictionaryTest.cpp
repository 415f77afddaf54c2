/*
 * Pins down the behaviour of SerializableDictionary that callers can observe: growth through prime
 * capacities, reuse of freed slots, enumeration order, error texts and the version check of
 * enumerators. The tests add, set and remove entries and then read the result back through lookups
 * or through Order, which walks the enumerator. Exact orders and messages are compared, so a
 * change of the slot layout or of a wording shows up here even when lookups still work.
 */
#include <gtest/gtest.h>

#include "persistence/SerializableDictionary.h"

namespace veka {
namespace {

using Map = SerializableDictionary<MissionType, int>;

// Lists the keys in enumeration order, which makes the slot each key landed in visible. MoveNext
// has to run before the first Current.
std::vector<MissionType> Order(const Map& m) {
    std::vector<MissionType> keys;
    auto e = m.GetEnumerator();
    while (e.MoveNext()) keys.push_back(e.Current().first);
    return keys;
}

TEST(SerializableDictionary, GrowsThroughThePrimeTable) {
    SerializableDictionary<int, int> m(0);
    EXPECT_EQ(m.Capacity(), 0);
    // The steps stand on both sides of each growth: 3 entries fit in 3, the 4th needs 7, the 8th
    // needs 17 and the 18th needs 37.
    const struct { int inserted, capacity; } steps[] = {{1, 3}, {3, 3}, {4, 7}, {7, 7}, {8, 17}, {17, 17}, {18, 37}};
    int n = 0;
    for (const auto& s : steps) {
        while (n < s.inserted) m.Add(n, n), ++n;
        EXPECT_EQ(m.Capacity(), s.capacity) << s.inserted << " entries";
    }
    EXPECT_EQ(m.Count(), 18);
    for (int i = 0; i < 18; ++i) EXPECT_EQ(m.Get(i), i);
}

TEST(SerializableDictionary, FreedSlotsAreReusedLastFreedFirst) {
    Map m;
    for (auto t : {MissionType::SHURIKEN, MissionType::BOW, MissionType::SWORD, MissionType::KUNAI}) m.Add(t, 1);
    EXPECT_TRUE(m.Remove(MissionType::BOW));
    EXPECT_TRUE(m.Remove(MissionType::KUNAI));
    EXPECT_FALSE(m.Remove(MissionType::BOW));
    m.Add(MissionType::STEALTH, 2);   // takes KUNAI's slot
    m.Add(MissionType::BLOWGUN, 3);   // takes BOW's slot
    m.Add(MissionType::EXPLOSIVE, 4); // a new slot
    // The first four keys fill slots 0 to 3. Removing BOW and then KUNAI frees 1 and then 3, so
    // STEALTH gets 3, BLOWGUN gets 1 and EXPLOSIVE opens slot 4.
    EXPECT_EQ(Order(m), (std::vector<MissionType>{MissionType::SHURIKEN, MissionType::BLOWGUN, MissionType::SWORD,
                                                  MissionType::STEALTH, MissionType::EXPLOSIVE}));
    EXPECT_EQ(m.Count(), 5);
}

TEST(SerializableDictionary, SetReplacesWithoutGrowing) {
    Map m;
    m.Set(MissionType::BOW, 1);
    m.Set(MissionType::BOW, 5);
    EXPECT_EQ(m.Count(), 1);
    EXPECT_EQ(m.Get(MissionType::BOW), 5);
    EXPECT_EQ(m.Get(MissionType::SWORD, -1), -1);
    // Starts at 9 so that the check below proves a failed lookup overwrites the output with 0.
    int v = 9;
    EXPECT_FALSE(m.TryGetValue(MissionType::SWORD, v));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(m.Contains({MissionType::BOW, 5}));
    EXPECT_FALSE(m.Contains({MissionType::BOW, 1}));
    EXPECT_TRUE(m.ContainsValue(5));
}

TEST(SerializableDictionary, ErrorsCarryTheirMessages) {
    Map m;
    m.Add(MissionType::BOW, 1);
    auto message = [](auto&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        // Reached when nothing was thrown, so a missing error fails the comparison of texts.
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { m.Add(MissionType::BOW, 2); }), "Key already exists: BOW");
    EXPECT_EQ(message([&] { m.Get(MissionType::KUNAI); }), "KUNAI");
    EXPECT_EQ(message([] { Map bad(-1); }), "capacity");
    EXPECT_EQ(message([] { Map copy(static_cast<const Map*>(nullptr)); }), "dictionary");
    EXPECT_EQ(message([] { SerializableDictionaryBase::PrimeHelper::GetPrime(-1); }), "min < 0");
    std::vector<Map::KeyValuePair> small(1);
    m.Add(MissionType::SWORD, 3);
    EXPECT_EQ(message([&] { m.CopyTo(&small, 0); }),
              "The number of elements in the dictionary (2) is greater than the available space from index to the end of "
              "the destination array 1.");
    auto e = m.GetEnumerator();
    ASSERT_TRUE(e.MoveNext());
    m.Set(MissionType::STEALTH, 1);
    // The adds of BOW and SWORD make version 2 and the Set makes 3; the rejected second add of BOW
    // did not count.
    EXPECT_EQ(message([&] { e.MoveNext(); }), "Enumerator version 2 != Dictionary version 3");
}

TEST(SerializableDictionary, CopiesKeepOrderAndClearEmpties) {
    Map m;
    for (auto t : {MissionType::STEALTH, MissionType::SHURIKEN, MissionType::BOW}) m.Add(t, static_cast<int>(t));
    Map copy(&m);
    EXPECT_EQ(Order(copy), Order(m));
    EXPECT_EQ(copy.Keys(), (std::vector<MissionType>{MissionType::STEALTH, MissionType::SHURIKEN, MissionType::BOW}));
    m.Clear();
    EXPECT_EQ(m.Count(), 0);
    EXPECT_FALSE(m.ContainsKey(MissionType::BOW));
    EXPECT_EQ(copy.Count(), 3);
}

TEST(SerializableDictionary, PrimesFollowTheTableThenSearch) {
    using P = SerializableDictionaryBase::PrimeHelper;
    // 4 gives 7 and not 5, since the table leaves primes out; past 7199369 the next prime itself
    // is found.
    const struct { int in, out; } cases[] = {{0, 3}, {3, 3}, {4, 7}, {7199369, 7199369}, {7199370, 7199371}};
    for (const auto& c : cases) EXPECT_EQ(P::GetPrime(c.in), c.out) << c.in;
    EXPECT_EQ(P::ExpandPrime(3), 7);
    EXPECT_EQ(P::ExpandPrime(7), 17);
    // Twice 1,100,000,000 no longer fits in an int, so the result is capped.
    EXPECT_EQ(P::ExpandPrime(1100000000), P::MaxPrimeArrayLength);
    EXPECT_TRUE(P::IsPrime(2));
    EXPECT_FALSE(P::IsPrime(9));
}

}  // namespace
}  // namespace veka
