/*
 * Builds one report for each mission from the events of its controller. Follow runs at the start
 * of a frame and again at rendering: it first hands over a finished report, then looks for a
 * controller it is not yet watching and starts on it. End only fills in the result, and the
 * hand-over waits for the next Follow so that the last hits are still counted.
 */
#include "autoplay/MissionWatch.h"

#include <cmath>

#include "autoplay/ProcessMemory.h"
#include "mission/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "tournament/GameManager.h"

namespace veka {

// An engine keeps a single watch: later calls return the one already added.
MissionWatch& MissionWatch::Install(Engine& engine) {
    if (auto* w = engine.GetSystem<MissionWatch>()) return *w;
    return *engine.AddSystem(std::make_unique<MissionWatch>());
}

// A report that has ended but is not yet handed over is lost here. The watched controller is
// forgotten too, so if it is still the current one the next Follow starts a new report on it.
void MissionWatch::Forget() {
    hits_.Disconnect();
    throws_.Disconnect();
    end_.Disconnect();
    watched_.Reset();
    seen_ = ended_ = handOver_ = false;
    report_ = PlayReport();
}

void MissionWatch::Follow() {
    // This must come first, because Start clears the report.
    HandOver();
    GameplayManager* current = GameplayManager::Current();
    if (!current || current == watched_.Get()) return;
    Start(*current);
}

void MissionWatch::Start(GameplayManager& g) {
    Forget();
    watched_ = Ref<GameplayManager>(&g);
    seen_ = true;
    report_.level = g.gameObject()->scene() ? g.gameObject()->scene()->name() : "";
    GameManager* gm = GameManager::Instance();
    report_.mode = gm ? std::string(EnumName(gm->difficultyType)) : defaultMode;
    report_.character = defaultCharacter;
    if (gm)
        if (auto player = gm->GetCurrentPlayer()) report_.character = player->Id();
    if (auto mission = g.CurrentMission()) {
        report_.missionId = mission->id;
        report_.competition = std::string(EnumName(mission->type));
        report_.maxScore = mission->maxScore;
    }
    startFrame_ = Time::frameCount;
    startTime_ = Time::time;
    startWall_ = std::chrono::steady_clock::now();
    hits_ = ScopedConnection(g.onHitCounted, [this](HitClass c) {
        // The hit that ends a mission is reported just after the end it caused, before the hand-over.
        if (ended_ && !handOver_) return;
        (c == HitClass::MAJOR ? report_.hits : c == HitClass::MINOR ? report_.minorHits : report_.misses)++;
    });
    // Unlike hits, throws stop counting at the end itself.
    throws_ = ScopedConnection(g.onThrow, [this] {
        if (!ended_) ++report_.throws;
    });
    end_ = ScopedConnection(g.onEnd, [this] { End(); });
}

void MissionWatch::End() {
    GameplayManager* g = watched_.Get();
    // A repeated end is ignored, so the first result stands.
    if (!g || ended_) return;
    ended_ = true;
    handOver_ = true;
    if (auto type = g->endingType()) report_.ending = std::string(EnumName(*type));
    report_.grade = std::string(EnumName(g->grade()));
    report_.score = g->GetTotalScore();
    report_.components.clear();
    for (const auto& entry : g->scores()) report_.components.emplace_back(std::string(EnumName(entry.key)), entry.value);
    report_.frames = Time::frameCount - startFrame_;
    report_.gameSeconds = Time::time - startTime_;
    // The pace is kept as a whole percentage: a scale of 1.25 gives 125.
    report_.pace = int32_t(std::lround(Time::paceScale * 100.f));
    report_.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startWall_).count();
    report_.peakRssKb = ProcessMemory::PeakResidentKb();
    if (Engine::HasCurrent())
        if (Scene* active = Engine::Current().scenes().GetActiveScene()) report_.scene = active->name();
}

void MissionWatch::HandOver() {
    if (!handOver_) return;
    // The flag is cleared before the call, so a callback that leads back here does not report
    // twice. The callback reads the live report, which Forget would empty.
    handOver_ = false;
    if (onMissionEnd) onMissionEnd(report_);
}

}  // namespace veka
