/*
 * Checks that a mission in which the player does nothing still ends and earns less than a tenth of
 * its maximum score. Each case gives a level, a mission id and a mode. The fixture registers that
 * level's builder as a scene, opens the tournament at the matching mission, starts play and steps
 * frames until the ending flag is set. The score is then compared with the maximum, which was read
 * from the mission before the scene loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "levels/cascade/CascadeScene.h"
#include "levels/otage/OtageScene.h"
#include "levels/passerelle/PasserelleScene.h"
#include "levels/samourai/SamouraiScene.h"
#include "levels/voleur/VoleurScene.h"
#include "levels/wagonnet/WagonnetScene.h"
#include "mission/MissionFixture.h"
#include "services/AudioManager.h"

namespace veka::test {
namespace {

struct IdleCase {
    const char* level;
    uint32_t mission;
    DifficultyMode mode;
};

// GoogleTest wants unique names made of letters, digits and underscores, so the three fields are
// joined with underscores, as in OTAGE_0_ followed by the mode's name.
std::string Name(const testing::TestParamInfo<IdleCase>& info) {
    return std::string(info.param.level) + "_" + std::to_string(info.param.mission) + "_" +
           std::string(EnumName(info.param.mode));
}

/// A player who presses START and then never touches the screen again.
class IdlePlayer : public MissionFixture, public testing::WithParamInterface<IdleCase> {
protected:
    static constexpr int kLevelScene = 7;

    void Play() {
        const IdleCase c = GetParam();
        const std::string level = c.level;
        // The lambda holds its own copy of the level name because it runs only when the scene
        // loads. A name that matches none of the comparisons gets the wagonnet builder.
        engine->scenes().Register(kLevelScene, c.level, [level](Scene& s) {
            if (level == "OTAGE") BuildOtageScene(s);
            else if (level == "SAMOURAI") BuildSamouraiScene(s);
            else if (level == "PASSERELLE") BuildPasserelleScene(s);
            else if (level == "CASCADE") BuildCascadeScene(s);
            else if (level == "VOLEUR") BuildVoleurScene(s);
            else BuildWagonnetScene(s);
        });
        // The tournament of a character strong in nothing here, at this level's mission.
        static const TournamentContent content = TournamentContent::Load();
        // Stays 0 when no competition holds the mission; when several do, the last one found wins,
        // as the loops never break.
        uint32_t competition = 0;
        for (const Competition& comp : content.competitions)
            for (const Mission& m : comp.missions)
                if (std::string(EnumName(m.level)) == level && m.id == c.mission) competition = comp.id;
        StartTournament(7, competition, c.mission);
        // Set before LoadScene so that the builder already finds the chosen mode.
        game->difficultyType = c.mode;
        maxScore = game->GetCurrentMission()->maxScore;
        engine->scenes().LoadScene(kLevelScene);
        Step();
        gameplay = GameplayManager::Current();
        ASSERT_NE(gameplay, nullptr);
        if (!gameplay->gameStarted()) gameplay->PlayGame();
        // The mission's own time plus five seconds, or 300 seconds without a chronometer. A 60
        // second mission thus gets about 1950 steps of a thirtieth of a second before the
        // assertion below fails.
        const float limit = gameplay->chronometer ? gameplay->chronometer->Time() + 5.f : 300.f;
        for (float t = 0.f; t < limit && !gameplay->isEnding; t += 1.f / 30.f) Step(1.f / 30.f);
        ASSERT_TRUE(gameplay->isEnding);
    }
    int32_t maxScore = 0;
};

TEST_P(IdlePlayer, ScoresUnderATenthOfTheMaximum) {
    AudioManager::isOn = false;
    Play();
    // Multiplying the score avoids a rounded division: with a maximum of 1000, a score of 99
    // passes and 100 fails.
    EXPECT_LT(gameplay->GetTotalScore() * 10, maxScore)
        << "score " << gameplay->GetTotalScore() << ", ended " << EnumName(gameplay->endingType().value_or(EndingType::WIN))
        << " after " << (gameplay->chronometer ? gameplay->chronometer->RealCurrentTime() : -1.f) << " s";
    AudioManager::isOn = true;
}

std::vector<IdleCase> Cases() {
    const std::pair<const char*, uint32_t> missions[] = {
        {"OTAGE", 0},   {"OTAGE", 1},   {"OTAGE", 2},  {"SAMOURAI", 1}, {"SAMOURAI", 3}, {"PASSERELLE", 0},
        {"PASSERELLE", 2}, {"CASCADE", 1}, {"CASCADE", 3}, {"CASCADE", 4}, {"VOLEUR", 0},   {"VOLEUR", 2},
        {"WAGONNET", 1}};
    std::vector<IdleCase> cases;
    // Thirteen missions in three modes make 39 cases.
    for (const auto& [level, id] : missions)
        for (DifficultyMode mode : {DifficultyMode::APPRENTI, DifficultyMode::NINJA, DifficultyMode::ELITE})
            cases.push_back({level, id, mode});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(BuiltLevels, IdlePlayer, testing::ValuesIn(Cases()), Name);

}  // namespace
}  // namespace veka::test
