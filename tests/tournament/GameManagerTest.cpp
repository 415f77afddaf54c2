/*
 * Drives the tournament controller through whole game situations: building the roster, recording
 * results, ranking, taking turns, paying for replays, and loading and saving. Most tests begin
 * with StartGame, give the turn to a human, and then act through the controller, because recording
 * a score and running a mission work on the current player. Outcomes are read from the live
 * players, the level loader and the fake popups and save, which count the calls they get.
 */
#include "TournamentTestWorld.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"

namespace veka::test {
namespace {

using GameManagerTest = TournamentWorld;

TEST_F(GameManagerTest, AddPlayerSizesTablesByVisibleMissionsAndCapsHumans) {
    StartGame(GameType::TOURNAMENT, {0});
    game->AddPlayer(1, PlayerType::HUMAN);  // beyond the one human of a tournament
    EXPECT_EQ(game->GetHumanPlayers().size(), 1u);
    EXPECT_EQ(game->GetPlayerCount(), 4);
    const auto human = game->GetPlayer(0);
    EXPECT_EQ(human->NumberLuckyCard(), 20);
    const auto scores = human->Competition_scores();
    std::vector<size_t> sizes;
    for (const auto& e : scores) sizes.push_back(e.value.size());
    // One row per competition, sized by its visible missions: SHURIKEN has three missions but one
    // is hidden, so 2. Inactive SWORD and invisible KUNAI still get their rows.
    EXPECT_EQ(sizes, (std::vector<size_t>{2, 1, 1, 1}));
}

TEST_F(GameManagerTest, BotScoresStayInTheirRangeAndAreDrawnOnce) {
    // Mission SHURIKEN 0 (maxScore 1000): bot 1 is weak in it, bot 2 ordinary; in BOW, bot 1 is strong.
    struct Case { MissionType type; uint32_t bot; int low, high; };
    // With maxScore 1000 the limits are fractions of it: 0.1 to 0.6 when the discipline is the
    // bot's weakness, 0.3 to 0.8 when it is neither, 0.7 to 1 when it is its force. Bot 1 has BOW
    // as force and SHURIKEN as weakness.
    const Case cases[] = {{MissionType::SHURIKEN, 1, 100, 600}, {MissionType::SHURIKEN, 2, 300, 800}, {MissionType::BOW, 1, 700, 1000}};
    for (int run = 0; run < 200; ++run) {
        Random::Seed(uint64_t(run));
        StartGame(GameType::VERSUS, {0, 3});
        game->SelectPlayer(0);
        game->SetCurrentPlayerMissionScore(MissionType::SHURIKEN, 0, 10);
        game->SetCurrentPlayerMissionScore(MissionType::BOW, 0, 10);
        for (const Case& c : cases) {
            const int s = game->GetPlayer(c.bot)->GetMissionScore(c.type, 0);
            ASSERT_GE(s, c.low) << int(c.type) << " bot " << c.bot;
            ASSERT_LE(s, c.high) << int(c.type) << " bot " << c.bot;
        }
        // Recording the second human's result for the same mission must leave the bot's score as
        // the first recording set it.
        const int before = game->GetPlayer(2)->GetMissionScore(MissionType::SHURIKEN, 0);
        game->SelectPlayer(3);
        game->SetCurrentPlayerMissionScore(MissionType::SHURIKEN, 0, 999);
        ASSERT_EQ(game->GetPlayer(2)->GetMissionScore(MissionType::SHURIKEN, 0), before);
    }
}

TEST_F(GameManagerTest, RecordingAResultRanksEveryoneAndHandsTheRosterToTheSave) {
    StartGame(GameType::TOURNAMENT, {0});
    game->SelectFirstPlayer();
    const int before = save.saveGameCalls;
    // 2000 is above the 1000 a bot can reach in this mission, so the human is first whatever the
    // bots draw.
    game->SetCurrentPlayerMissionScore(MissionType::SHURIKEN, 1, 2000);
    EXPECT_TRUE(game->GetPlayer(0)->isMissionPlayed(MissionType::SHURIKEN, 1));
    EXPECT_EQ(game->GetPlayer(0)->Rank(), 1);
    std::vector<int> ranks;
    for (const auto& p : game->GetPlayerListSort()) ranks.push_back(p->Rank());
    EXPECT_EQ(ranks, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(save.saveGameCalls, before + 1);
    // Compares the shared pointers: the save gets the very dictionary the game is using, not a
    // copy.
    EXPECT_EQ(save.solo.players, game->Players());

    game->SetCurrentPlayerMissionScore(MissionType::SHURIKEN, 1, 5);  // a replay replaces the score, lower or not
    EXPECT_EQ(game->GetPlayer(0)->GetMissionScore(MissionType::SHURIKEN, 1), 5);

    // In training a result must not mark the mission as played; otherwise it would count towards a
    // tournament's progress.
    game->gameType = GameType::TRAINING;
    game->SetCurrentPlayerMissionScore(MissionType::SHURIKEN, 0, 700);
    EXPECT_FALSE(game->GetPlayer(0)->isMissionPlayed(MissionType::SHURIKEN, 0));
}

TEST_F(GameManagerTest, GlobalRankSharesTiesWhilePositionalRankDoesNot) {
    struct Case { int human, a, b; int global; std::vector<uint32_t> order; };
    // The global rank is one plus the number of players with a strictly higher total: 300 against
    // 300 and 200 gives 1, 250 against two 300s gives 3. The sorted list keeps tied players in the
    // order they were added.
    const Case cases[] = {{300, 300, 200, 1, {0, 1, 2}}, {250, 300, 300, 3, {1, 2, 0}}};
    for (const Case& c : cases) {
        game->ResetStartGame();
        game->AddPlayer(0, PlayerType::HUMAN);
        game->AddPlayer(1, PlayerType::BOT);
        game->AddPlayer(2, PlayerType::BOT);
        SetTotal(0, c.human);
        SetTotal(1, c.a);
        SetTotal(2, c.b);
        EXPECT_EQ(game->CalculateGlobalRank(*game->GetPlayer(0)), c.global) << c.human;
        std::vector<uint32_t> order;
        for (const auto& p : game->GetPlayerListSort()) order.push_back(p->Id());
        EXPECT_EQ(order, c.order) << c.human;
    }
}

TEST_F(GameManagerTest, DisciplineSortBreaksTiesByRosterOrderNotByTotal) {
    StartGame(GameType::TOURNAMENT, {3});
    // Humans are added first, so the roster order is 3, 0, 1, 2, and the equal SHURIKEN scores
    // must come out in that order. After the BOW scores player 2 has the highest total, so a tie
    // broken by total would put 2 first.
    for (uint32_t id : {0u, 1u, 2u, 3u}) SetTotal(id, 100);  // equal SHURIKEN totals
    game->GetPlayer(2)->SetMissionScore(MissionType::BOW, 0, 900);
    game->GetPlayer(1)->SetMissionScore(MissionType::BOW, 0, 500);
    std::vector<uint32_t> order;
    for (const auto& p : game->GetPlayerListSort(MissionType::SHURIKEN)) order.push_back(p->Id());
    EXPECT_EQ(order, (std::vector<uint32_t>{3, 0, 1, 2}));
    order.clear();
    for (const auto& p : game->GetPlayerListSort(MissionType::BOW)) order.push_back(p->Id());
    EXPECT_EQ(order, (std::vector<uint32_t>{2, 1, 3, 0}));
}

TEST_F(GameManagerTest, LastChanceConditions) {
    struct Case { const char* what; int humanTotal; GameType type; DifficultyMode mode; int cards; bool used; bool open; };
    const Case cases[] = {
        {"third in NINJA with a card", 250, GameType::TOURNAMENT, DifficultyMode::NINJA, 1, false, true},
        {"ELITE", 250, GameType::TOURNAMENT, DifficultyMode::ELITE, 1, false, false},
        {"no card", 250, GameType::TOURNAMENT, DifficultyMode::NINJA, 0, false, false},
        {"already used", 250, GameType::TOURNAMENT, DifficultyMode::NINJA, 1, true, false},
        {"versus", 250, GameType::VERSUS, DifficultyMode::NINJA, 1, false, false},
        {"first", 400, GameType::TOURNAMENT, DifficultyMode::APPRENTI, 1, false, false},
        {"fourth", 100, GameType::TOURNAMENT, DifficultyMode::APPRENTI, 1, false, false},
    };
    for (const Case& c : cases) {
        game->gameType = GameType::TOURNAMENT;
        game->ResetStartGame();
        game->AddPlayer(0, PlayerType::HUMAN);
        for (uint32_t b = 1; b < 4; ++b) game->AddPlayer(b, PlayerType::BOT);
        // The bots hold 300, 300 and 200, so the human's total picks the place: 400 is first, 250
        // third, 100 fourth.
        SetTotal(0, c.humanTotal);
        SetTotal(1, 300);
        SetTotal(2, 300);
        SetTotal(3, 200);
        // Set only after the players are added, so each case starts from the same roster of one
        // human and three bots.
        game->gameType = c.type;
        game->difficultyType = c.mode;
        game->SelectFirstPlayer();
        auto human = game->GetPlayer(0);
        // Spends the cards given at the start, so that the human then holds exactly the number the
        // case asks for.
        human->UsedLuckyCard(human->NumberLuckyCard());
        human->AddLuckyCard(c.cards);
        human->UsedLastChance(c.used);
        EXPECT_EQ(game->CanUseLastChance(), c.open) << c.what;
    }
}

TEST_F(GameManagerTest, TurnsWalkTheHumansInMapOrder) {
    // The humans are given as 3, 1 to show that turns follow the order of adding and not the ids.
    StartGame(GameType::VERSUS, {3, 1});
    EXPECT_EQ(game->CurrentTurnPlayerId(), -1);
    EXPECT_EQ(game->SelectNextPlayer()->Id(), 3u);  // no turn yet: the first human
    EXPECT_EQ(game->SelectNextPlayer()->Id(), 1u);
    EXPECT_EQ(game->SelectNextPlayer()->Id(), 3u);  // wraps
    EXPECT_EQ(game->CurrentTurnPlayerId(), 3);
    EXPECT_EQ(game->SelectPlayer(2), nullptr);      // a bot never takes a turn
    EXPECT_EQ(game->CurrentTurnPlayerId(), 3);
}

TEST_F(GameManagerTest, LuckyCardSettingWrapsClampsAndIsStored) {
    game->MaxLuckCard(5);
    game->NbLuckyCard(5);
    // The count runs from 0 to the maximum inclusive. Stepping wraps at both ends, 5 to 0 and 0 to
    // 5, while a lowered maximum or a direct setting clamps.
    game->IncrementLuckyCard();
    EXPECT_EQ(game->NbLuckyCard(), 0);
    game->DecrementLucyCard();
    EXPECT_EQ(game->NbLuckyCard(), 5);
    game->MaxLuckCard(3);
    EXPECT_EQ(game->NbLuckyCard(), 3);
    game->SetLuckyCard(-4);
    EXPECT_EQ(game->NbLuckyCard(), 0);
    Preferences::Reload();  // what was written to disk
    EXPECT_EQ(Preferences::GetInt("LuckyCardGame", -1), 0);
}

TEST_F(GameManagerTest, PaidReplays) {
    StartGame(GameType::TOURNAMENT, {0});
    game->SelectFirstPlayer();
    game->SelectCompetition(0);
    // Marks the mission as played, which makes the next RunMission(0) a replay.
    game->SetCurrentPlayerMissionScore(MissionType::SHURIKEN, 0, 400);

    game->RunMission(0);  // a replay asks first and loads nothing
    EXPECT_EQ(popups.asked, 1);
    EXPECT_EQ(popups.askedWith, 20);
    EXPECT_FALSE(loader->IsRunning());
    // The fake only keeps the callback, so this call stands for the player's yes. It has to record
    // the agreement on the live player and then start the level.
    popups.accept();
    EXPECT_TRUE(game->GetPlayer(0)->AskToUseLuckCard());
    EXPECT_FALSE(game->GetCurrentPlayer()->AskToUseLuckCard());  // a clone never carries the agreement
    EXPECT_EQ(popups.asked, 1);
    EXPECT_TRUE(loader->IsRunning());
    EXPECT_EQ(loader->GetCurrentLevel(), Level::OTAGE);
    game->CurrentPlayerUsedLuckyCard();  // spent when the mission ends
    EXPECT_EQ(game->GetCurrentPlayer()->NumberLuckyCard(), 19);

    auto human = game->GetPlayer(0);
    // 20 cards less the one just spent leaves 19; using them all brings the no-card popup instead
    // of the question.
    human->UsedLuckyCard(19);
    game->RunMission(0);
    EXPECT_EQ(popups.noCard, 1);
    EXPECT_EQ(popups.asked, 1);

    LuckyCardPopups::current = nullptr;  // without the popup service no replay is offered
    // Cards are available again, so the absent popup service is the only thing left that can stop
    // the replay.
    human->AddLuckyCard(2);
    game->RunMission(0);
    EXPECT_EQ(popups.asked, 1);
}

TEST_F(GameManagerTest, TrainingReplaysAskNothing) {
    StartGame(GameType::TRAINING, {0});
    game->SelectFirstPlayer();
    game->SelectCompetition(1);
    // Set by hand, because recording a result in training does not mark the mission as played.
    game->GetPlayer(0)->SetMissionPlayed(MissionType::BOW, 0, true);
    game->RunMission(0);
    EXPECT_EQ(popups.asked + popups.noCard, 0);
    EXPECT_EQ(loader->GetCurrentLevel(), Level::PASSERELLE);
}

TEST_F(GameManagerTest, EndOfTournamentCountsOnlyVisibleActiveCompetitions) {
    StartGame(GameType::TOURNAMENT, {0});
    game->SelectFirstPlayer();
    game->SetCurrentPlayerMissionScore(MissionType::SHURIKEN, 0, 1);
    // The third SHURIKEN mission is hidden and needs no result. What still holds the tournament
    // open here is BOW.
    game->SetCurrentPlayerMissionScore(MissionType::SHURIKEN, 1, 1);
    EXPECT_FALSE(game->AllPlayerAllPlayed());
    game->SetCurrentPlayerMissionScore(MissionType::BOW, 0, 1);
    EXPECT_TRUE(game->AllPlayerAllPlayed());  // SWORD is inactive, KUNAI invisible
}

TEST_F(GameManagerTest, BackToSelectCharacterOnlyBeforeAnyMission) {
    StartGame(GameType::TOURNAMENT, {0});
    game->SelectFirstPlayer();
    game->BackToSelectCharacter();
    EXPECT_EQ(game->GetPlayerCount(), 0);
    EXPECT_EQ(loader->GetCurrentLevel(), Level::CHARACTER);
    // Lets a frame pass after the load request before the second game is started.
    Step();

    StartGame(GameType::TOURNAMENT, {0});
    game->SelectFirstPlayer();
    game->SetCurrentPlayerMissionScore(MissionType::BOW, 0, 1);
    game->BackToSelectCharacter();
    EXPECT_EQ(game->GetPlayerCount(), 4);
}

TEST_F(GameManagerTest, LoadGameNeedsBothMapsFilled) {
    StartGame(GameType::TOURNAMENT, {2});
    // Holds on to the roster across the reset. This relies on ResetStartGame starting a new
    // dictionary and leaving the old one filled, since the same object is loaded again below.
    auto saved = game->Players();
    save.solo = {MakeEmptyPlayerDictionary(), DifficultyMode::ELITE};
    game->ResetStartGame();
    game->RunSingleLoadGame();
    EXPECT_EQ(game->GetPlayerCount(), 0);

    save.solo = {saved, DifficultyMode::ELITE};
    game->RunSingleLoadGame();
    EXPECT_EQ(game->GetPlayerCount(), 4);
    EXPECT_EQ(game->difficultyType, DifficultyMode::ELITE);
    EXPECT_EQ(game->GetPlayer(2).get(), (*saved->Find(PlayerType::HUMAN))->Find(2)->get());  // shared, not copied
    EXPECT_EQ(loader->GetCurrentLevel(), Level::COMPETITION);
}

TEST_F(GameManagerTest, LosingFocusWritesTheSaveOnlyWhenReady) {
    save.signInEnded = false;
    engine->SetApplicationFocus(false);
    EXPECT_EQ(save.saves, 0);
    save.signInEnded = true;
    // Focus has to come back first, so that the next call is a real loss of focus and not a repeat
    // of the same state.
    engine->SetApplicationFocus(true);
    engine->SetApplicationFocus(false);
    EXPECT_EQ(save.saves, 1);
}

TEST_F(GameManagerTest, ASecondControllerRemovesItself) {
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<GameManager>();
    Step();
    EXPECT_EQ(GameManager::Instance(), game);
}

}  // namespace
}  // namespace veka::test
