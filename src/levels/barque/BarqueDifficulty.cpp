/*
 * Pushes one mode's tuning into objects that already exist. The mode serves as an index into each
 * table, and a table too short for it, or a reference left empty, leaves that setting as it was.
 */
#include "levels/barque/BarqueDifficulty.h"

#include "levels/shared/StepRun.h"
#include "mission/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "targets/Helper.h"
#include "targets/Target.h"

namespace veka {

void BarqueDifficulty::Apply(DifficultyMode mode) {
    const auto m = size_t(mode);
    if (StepRun* ravens = stepRunRaven.Get(); ravens && m < numberRavens.size())
        ravens->numberElementAppear = numberRavens[m];
    if (StepRun* squalls = stepRunSqual.Get(); squalls && m < numberSqual.size())
        squalls->numberElementAppear = numberSqual[m];
    if (m < sizePixelHelpers.size())
        if (auto* manager = dynamic_cast<GameplayManager*>(barqueManager.component()))
            for (const Ref<Component>& entry : manager->Targets())
                if (auto* target = dynamic_cast<Target*>(entry.Get()))
                    if (Helper* helper = target->helper.Get()) helper->SetSize(sizePixelHelpers[m]);
    // Comes through the interface, so it also works when the manager is no GameplayManager and the
    // resizing above was skipped.
    if (IRavenDialog* manager = barqueManager.Get()) manager->ActiveDialogRavenStep(mode == DifficultyMode::APPRENTI);
}

}  // namespace veka
