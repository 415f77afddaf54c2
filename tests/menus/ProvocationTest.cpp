#include <algorithm>

#include "HubWorld.h"
#include "menus/ProvocationManager.h"
#include "popups/ProvocationPopup.h"

namespace veka::test {
namespace {

// The roster's taunting characters as data/ui/competition.json names them.
constexpr uint32_t kRyoko = 0, kKei = 1, kOlivia = 2, kBlackstorm = 3, kUdo = 4, kGreen = 5, kBlow = 6;

class Provocations : public HubWorld {
protected:
    Provocations() { TutorialsSeen(); }

    /// The standings `order` (ids, first place first; the others after, in roster order) with the human
    /// `human` having played `played` missions, its first `bow` of them in the bow competition.
    void Arrange(uint32_t human, std::vector<uint32_t> order, int played, bool bow = false) {
        for (const auto& p : Game().GetPlayerListSort())
            if (std::find(order.begin(), order.end(), p->Id()) == order.end()) order.push_back(p->Id());
        // The human's missions: bow ones first when it has played the bow, last otherwise.
        std::vector<std::pair<MissionType, uint32_t>> slots;
        for (bool bowPass : {bow, !bow})
            for (const Competition& c : Game().Competitions())
                if ((c.Type() == MissionType::BOW) == bowPass)
                    for (uint32_t m = 0; m < c.VisibleMissionCount(); ++m) slots.emplace_back(c.Type(), m);
        int32_t total = 100000;
        for (uint32_t id : order) {
            total -= 1000;
            if (id != human) {
                Score(id, MissionType::SHURIKEN, 0, total);
                continue;
            }
            const int n = std::min(played, int(slots.size()));
            for (int k = 0; k < n; ++k)
                Score(id, slots[size_t(k)].first, slots[size_t(k)].second, total / n + (k == 0 ? total % n : 0));
        }
        Game().SelectFirstPlayer();
    }
    /// The taunt on screen (displayed, not yet closed), or none.
    static ProvocationPopup* Shown() {
        GameObject* go = Find("ProvocationPopup");
        auto* group = go ? go->GetComponent<CanvasGroup>() : nullptr;
        return group && group->interactable ? go->GetComponent<ProvocationPopup>() : nullptr;
    }
    static std::vector<uint32_t> Seen(uint32_t human) { return Game().GetPlayer(human)->SeeProvocation(); }
};

TEST_F(Provocations, KeiTauntsTheLeaderOnceAndUdoFollowsWhenHeLeads) {
    NewGame(GameType::TOURNAMENT, {kOlivia});
    // Olivia leads after 8 missions with Kei second; Green's Mizuki, third, would taunt too but comes later.
    Arrange(kOlivia, {kOlivia, kKei, kGreen}, 8);
    OpenCompetition();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Shown()->TextBubble(), Term("Provocations/Kei"));
    EXPECT_EQ(Shown()->Sprite(), Game().GetProfilePicture_provocation(kKei));
    EXPECT_EQ(Seen(kOlivia), std::vector<uint32_t>{kKei});
    Click("ProvocationPopup/Close");
    EXPECT_FALSE(Shown());

    // Next visit: Udo's Hanzo leads, Olivia second; Mizuki far behind.
    Arrange(kOlivia, {kUdo, kOlivia}, 8);
    Score(kGreen, MissionType::SHURIKEN, 0, 0);
    OpenCompetition();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Shown()->TextBubble(), Term("Provocations/Udo"));
    EXPECT_EQ(Seen(kOlivia), (std::vector<uint32_t>{kKei, kUdo}));

    // Every taunt once per player: the same standings bring none.
    Back();
    OpenCompetition();
    EXPECT_FALSE(Shown());
}

TEST_F(Provocations, NoneInVersusOrTraining) {
    for (GameType type : {GameType::VERSUS, GameType::TRAINING}) {
        NewGame(type, type == GameType::VERSUS ? std::vector<uint32_t>{kOlivia, 7} : std::vector<uint32_t>{kOlivia});
        Arrange(kOlivia, {kOlivia, kKei}, 8);
        OpenCompetition();
        EXPECT_FALSE(Shown()) << int(type);
        EXPECT_TRUE(Seen(kOlivia).empty());
    }
}

struct RuleCase {
    const char* name;
    std::vector<uint32_t> order;
    int played;
    bool bow;
    /// The taunt expected among Kei, Olivia, Green, Blackstorm, Blow, Udo, Ryoko (-1: none of them).
    int shown;
};

class ProvocationRules : public Provocations, public ::testing::WithParamInterface<RuleCase> {};

// The human plays Kage, whom no taunt names; each case makes one rule hold, or none.
TEST_P(ProvocationRules, EachRuleHoldsInItsStandingsOnly) {
    const RuleCase& c = GetParam();
    constexpr uint32_t kHuman = 7;
    NewGame(GameType::TOURNAMENT, {kHuman});
    Arrange(kHuman, c.order, c.played, c.bow);
    auto* taunts = GameObject::Create("Taunts")->AddComponent<ProvocationManager>();
    const std::pair<Provocation*, uint32_t> rules[] = {
        {&taunts->_keiProvocation, kKei},     {&taunts->_oliviaProvocation, kOlivia}, {&taunts->_greenProvocation, kGreen},
        {&taunts->_blackstormProvocation, kBlackstorm}, {&taunts->_blowProvocation, kBlow},
        {&taunts->_udoProvocation, kUdo},     {&taunts->_ryokoProvocation, kRyoko}};
    for (int k = 0; k < 7; ++k) {
        rules[k].first->_idCharacter = rules[k].second;
        EXPECT_EQ(rules[k].first->RulesDisplayed(), k == c.shown) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProvocationRules,
    ::testing::Values(RuleCase{"KeiBehindTheLeader", {7, 1}, 8, false, 0},
                      RuleCase{"KeiTooEarly", {7, 1}, 7, false, -1},
                      RuleCase{"KeiNoMissionLeft", {7, 1}, 24, false, -1},
                      RuleCase{"OliviaLeadsAnArcher", {2, 7}, 2, true, 1},
                      RuleCase{"OliviaLeadsAnotherPlayer", {2, 7}, 2, false, -1},
                      RuleCase{"GreenJustBehind", {7, 5}, 3, false, 2},
                      RuleCase{"GreenTwoBehind", {7, 0, 5}, 3, false, 2},
                      RuleCase{"GreenTooFar", {7, 0, 1, 5}, 3, false, -1},
                      RuleCase{"BlackstormLeadsEarly", {3, 0, 7}, 3, false, 3},
                      RuleCase{"BlackstormTooEarly", {3, 0, 7}, 2, false, -1},
                      RuleCase{"BlowMidTable", {0, 1, 2, 5, 7}, 3, false, 4},
                      RuleCase{"BlowLast", {0, 1, 2, 3, 4, 5, 7}, 3, false, -1},
                      RuleCase{"UdoLeadsTheRunnerUp", {4, 7}, 6, false, 5},
                      RuleCase{"UdoTooEarly", {4, 7}, 5, false, -1},
                      RuleCase{"RyokoLeadsTheThird", {0, 1, 7}, 6, false, 6},
                      RuleCase{"RyokoLeadsTheFifth", {0, 1, 2, 5, 7}, 6, false, 4}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veka::test
