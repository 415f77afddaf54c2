/*
 * Supplies the small world the tournament tests run in. SmallContent builds a fixed roster and set
 * of competitions, and TournamentWorld applies it to a real controller next to a real level
 * loader. The popup and save services are fakes reached through their static current pointers;
 * they record calls and let a test set their answers. StartGame and SetTotal then bring a game to
 * the state a test needs.
 */
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "scenes/LevelManager.h"
#include "scenes/LoadingScreenManager.h"
#include "support/HeadlessFixture.h"
#include "tournament/GameManager.h"
#include "tournament/LuckyCardPopups.h"
#include "tournament/SaveSlots.h"
#include "tournament/TournamentContent.h"

namespace veka::test {

/// Four characters; SHURIKEN (two visible missions, one hidden), BOW (one), SWORD inactive, KUNAI invisible.
inline TournamentContent SmallContent() {
    TournamentContent c;
    // Read in pairs by character: 0 has force SHURIKEN and weakness BOW, 1 the reverse; 2 has
    // SWORD and KUNAI, 3 the reverse.
    const MissionType forces[] = {MissionType::SHURIKEN, MissionType::BOW, MissionType::SWORD, MissionType::KUNAI};
    const MissionType weaks[] = {MissionType::BOW, MissionType::SHURIKEN, MissionType::KUNAI, MissionType::SWORD};
    for (uint32_t i = 0; i < 4; ++i) {
        Character ch;
        ch.id = i;
        ch.name = "C" + std::to_string(i);
        ch.ability.force = forces[i];
        ch.ability.weakness = weaks[i];
        c.characters.push_back(ch);
    }
    auto mission = [](uint32_t id, MissionType t, Level l, bool visible = true) {
        Mission m;
        m.id = id;
        m.type = t;
        m.level = l;
        // A round maximum, so a score reads directly as a fraction of it: 300 is 0.3.
        m.maxScore = 1000;
        m.scoreType = {ScoreType::PRECISION};
        m._isVisible = visible;
        return m;
    };
    auto competition = [](uint32_t id, MissionType t, std::vector<Mission> ms, bool visible = true, bool active = true) {
        Competition comp;
        comp.id = id;
        comp.type = t;
        comp.missions = std::move(ms);
        comp._isVisible = visible;
        comp._isActive = active;
        return comp;
    };
    c.competitions.push_back(competition(0, MissionType::SHURIKEN,
                                         {mission(0, MissionType::SHURIKEN, Level::OTAGE), mission(1, MissionType::SHURIKEN, Level::SAMOURAI),
                                          mission(2, MissionType::SHURIKEN, Level::OTAGE, false)}));
    c.competitions.push_back(competition(1, MissionType::BOW, {mission(0, MissionType::BOW, Level::PASSERELLE)}));
    c.competitions.push_back(competition(2, MissionType::SWORD, {mission(0, MissionType::SWORD, Level::VOLEUR)}, true, false));
    c.competitions.push_back(competition(3, MissionType::KUNAI, {mission(0, MissionType::KUNAI, Level::PIRATE)}, false, true));
    return c;
}

struct FakePopups : LuckyCardPopups {
    int asked = 0, noCard = 0, askedWith = -1;
    std::function<void()> accept;
    // Stores the callback without running it, so a test decides whether and when the player
    // accepts. accept is empty until the first question.
    void AskUseLuckyCardDisplay(int32_t n, std::function<void()> a) override {
        ++asked;
        askedWith = n;
        accept = std::move(a);
    }
    void NoLuckyCardDisplay() override { ++noCard; }
};

struct FakeSave : SaveSlots {
    int saveGameCalls = 0, saves = 0;
    bool loaded = true, signInEnded = true;
    Slot solo, versus;
    GameType lastType = GameType::TRAINING;
    // Everything but VERSUS goes to the solo slot. The slot keeps the shared pointer, so later
    // changes to the live players show in it too.
    void SaveGame(std::shared_ptr<PlayerDictionary> players, DifficultyMode d, GameType t, bool) override {
        ++saveGameCalls;
        lastType = t;
        (t == GameType::VERSUS ? versus : solo) = Slot{std::move(players), d};
    }
    Slot GetSavedGame(GameType t) override { return t == GameType::VERSUS ? versus : solo; }
    void Save() override { ++saves; }
    bool isLoaded() const override { return loaded; }
    bool SignInAttemptEnded() const override { return signInEnded; }
};

/// A headless engine with a tournament controller over `SmallContent()` and a loader whose every level is
/// an empty scene at the level's own value.
class TournamentWorld : public HeadlessFixture {
protected:
    TournamentWorld() {
        for (int32_t l = 0; l < EnumCount<Level>(); ++l)
            engine->scenes().Register(l, std::string(EnumName(Level(l))), [](Scene&) {});
        GameObject* go = GameObject::Create("Controllers");
        game = go->AddComponent<GameManager>();
        game->ApplyContent(SmallContent());
        loader = go->AddComponent<LevelManager>();
        // Each level maps to the scene registered above under the same number, so every level can
        // be loaded.
        for (int32_t l = 0; l < EnumCount<Level>(); ++l) loader->LevelMap.Insert(Level(l), l);
        LuckyCardPopups::current = &popups;
        SaveSlots::current = &save;
    }
    // This body runs before popups and save are destroyed, and the base class is torn down after
    // them. The static pointers must be cleared here, or they would be left pointing at dead
    // members.
    ~TournamentWorld() override {
        LuckyCardPopups::current = nullptr;
        SaveSlots::current = nullptr;
        LoadingScreenManager::ResetCalls();
    }

    /// A started game: humans then every other character as a bot, as character selection does.
    void StartGame(GameType type, std::vector<uint32_t> humans) {
        // The type comes first because AddPlayer limits the humans by it: a tournament takes one.
        // Humans are added before bots, in the order given, which fixes both the turn order and
        // how ties are sorted.
        game->gameType = type;
        game->ResetStartGame();
        for (uint32_t h : humans) game->AddPlayer(h, PlayerType::HUMAN);
        for (uint32_t i = 0; i < 4; ++i)
            if (std::find(humans.begin(), humans.end(), i) == humans.end()) game->AddPlayer(i, PlayerType::BOT);
    }
    // Writes only the first SHURIKEN score, so it equals the player's total only while the other
    // scores are 0. It bypasses the controller: no bot scores are drawn and no save is made. The
    // id must belong to a player in the game.
    void SetTotal(uint32_t id, int32_t total) { game->GetPlayer(id)->SetMissionScore(MissionType::SHURIKEN, 0, total); }

    GameManager* game = nullptr;
    LevelManager* loader = nullptr;
    FakePopups popups;
    FakeSave save;
};

}  // namespace veka::test
