/*
 * The box is the inverse of the stored flag: SetAsk(true) stores no, and Start reads no back as a
 * ticked box.
 */
#include "menus/LuckyCardQuestionOption.h"

#include "common/PreferenceKeys.h"
#include "platform/ui/Toggle.h"

namespace veka {

void LuckyCardQuestionOption::Start() {
    if (Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(!PreferenceKeys::GetYesNo(PreferenceKeys::AskUseLuckyCardPopup, false));
}

void LuckyCardQuestionOption::SetAsk(bool ask) { PreferenceKeys::SetYesNo(PreferenceKeys::AskUseLuckyCardPopup, !ask); }

}  // namespace veka
