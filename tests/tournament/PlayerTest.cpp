/*
 * Tests the player record and the ordered map by themselves, with no engine or controller.
 * WithShuriken gives a record one competition whose score, played and tutorial tables have equal
 * length. The tests then probe the limits: ids past the end, missing and empty tables, overspent
 * cards and overflowing totals.
 */
#include <gtest/gtest.h>

#include "common/OrderedMap.h"
#include "tournament/Player.h"

namespace veka {
namespace {

Player WithShuriken(std::vector<bool> played) {
    Player p(1, PlayerType::HUMAN);
    p.SetCompetitionScore(MissionType::SHURIKEN, std::vector<int32_t>(played.size(), 0));
    p.SetCompetitionPlayed(MissionType::SHURIKEN, played);
    p.SetCompetitionTutorialView(MissionType::SHURIKEN, std::vector<bool>(played.size(), false));
    return p;
}

TEST(Player, FreshRecordHasNothing) {
    Player p(3, PlayerType::BOT);
    EXPECT_EQ(p.Rank(), 0);
    EXPECT_EQ(p.NumberLuckyCard(), 0);
    EXPECT_TRUE(p.Competition_scores().empty());
    EXPECT_EQ(p.TotalScore(), 0);
    EXPECT_FALSE(p.hasPlayed());
    EXPECT_EQ(p.GetNumberMissionNotPlayed(), 0);
}

TEST(Player, UsedLuckyCardClampsAndClearsTheAgreement) {
    struct Case { int start, used, left; bool askAfter; };
    // Spending more than is held stops at 0, so 2 less 3 leaves 0. With no cards at the start
    // nothing is spent, and the agreement stays set.
    for (const Case c : {Case{0, 1, 0, true}, Case{2, 3, 0, false}, Case{5, 2, 3, false}}) {
        Player p(0, PlayerType::HUMAN);
        p.AddLuckyCard(c.start);
        p.AskToUseLuckCard(true);
        p.UsedLuckyCard(c.used);
        EXPECT_EQ(p.NumberLuckyCard(), c.left) << c.start << " - " << c.used;
        EXPECT_EQ(p.AskToUseLuckCard(), c.askAfter) << c.start << " - " << c.used;
    }
}

TEST(Player, CloneCopiesTablesDropsAgreementSharesProvocations) {
    Player p = WithShuriken({true, false});
    p.AskToUseLuckCard(true);
    p.UsedLastChance(true);
    const auto clone = p.Clone();
    EXPECT_FALSE(clone->AskToUseLuckCard());
    EXPECT_TRUE(p.AskToUseLuckCard());
    EXPECT_TRUE(clone->UsedLastChance());
    clone->SetMissionScore(MissionType::SHURIKEN, 0, 99);
    EXPECT_EQ(p.GetMissionScore(MissionType::SHURIKEN, 0), 0);
    // The list of seen provocations is shared with the original, so the entry shows up in p, and
    // adding 4 twice stores it once.
    clone->AddSeeProvocation(4);
    clone->AddSeeProvocation(4);
    EXPECT_EQ(p.SeeProvocation(), (std::vector<uint32_t>{4}));

    auto copy = p.Competition_scores();
    copy.Find(MissionType::SHURIKEN)->at(1) = 500;
    EXPECT_EQ(p.TotalScore(), 0);
}

TEST(Player, TableQueriesAtTheirEdges) {
    const Player p = WithShuriken({true, false});
    EXPECT_TRUE(p.isMissionPlayed(MissionType::SHURIKEN, 0));
    EXPECT_FALSE(p.isMissionPlayed(MissionType::SHURIKEN, 2));  // id equal to the length
    EXPECT_FALSE(p.isMissionPlayed(MissionType::BOW, 0));
    EXPECT_TRUE(p.isCompetitionPlayed(MissionType::SHURIKEN));
    EXPECT_FALSE(p.isCompetitionCompleted(MissionType::SHURIKEN));
    EXPECT_EQ(p.GetNumberMissionPlayed(), 1);
    EXPECT_EQ(p.GetNumberMissionNotPlayed(), 1);

    // A competition with an empty table counts as completed, as no mission is left to play; one
    // with no table at all does not.
    const Player empty = WithShuriken({});
    EXPECT_TRUE(empty.isCompetitionCompleted(MissionType::SHURIKEN));
    EXPECT_FALSE(empty.isCompetitionCompleted(MissionType::BOW));
    EXPECT_EQ(empty.GetMissionScore(MissionType::BOW, 7), 0);
}

TEST(Player, TotalOfScoresFromADamagedSaveSaturates) {
    Player p(1, PlayerType::HUMAN);
    // The plain sum would overflow int32_t, so the total must stop at the type's limit. The second
    // call replaces the row, and the same holds at the lower end.
    p.SetCompetitionScore(MissionType::SHURIKEN, {INT32_MAX, INT32_MAX, 5});
    EXPECT_EQ(p.TotalScore(), INT32_MAX);
    p.SetCompetitionScore(MissionType::SHURIKEN, {INT32_MIN, INT32_MIN});
    EXPECT_EQ(p.TotalScore(), INT32_MIN);
}

TEST(OrderedMap, RemovedPositionIsTakenByTheNextEntry) {
    OrderedMap<uint32_t, int> map;
    for (uint32_t k : {4u, 1u, 7u}) map.Insert(k, int(k));
    // Leaves a gap at the second position, which 9 fills; 2 finds no gap and goes to the end. Code
    // that relies on insertion order must allow for this after a removal.
    map.Remove(1);
    map.Insert(9, 9);
    map.Insert(2, 2);
    std::vector<uint32_t> keys;
    for (const auto& e : map) keys.push_back(e.key);
    EXPECT_EQ(keys, (std::vector<uint32_t>{4, 9, 7, 2}));
    EXPECT_FALSE(map.Insert(4, 0));
    EXPECT_EQ(*map.Find(4), 4);
}

}  // namespace
}  // namespace veka
