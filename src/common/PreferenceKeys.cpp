/*
 * Wraps the preference store for integer and yes/no values, with both kinds of write passing
 * through `SetInt`, which saves afterwards.
 */
#include "common/PreferenceKeys.h"

#include "platform/services/Preferences.h"

namespace veka {

bool PreferenceKeys::GetYesNo(const char* key, bool whenAbsent) {
    if (!Preferences::HasKey(key)) return whenAbsent;
    return Preferences::GetInt(key) == 1;
}

void PreferenceKeys::SetYesNo(const char* key, bool value) { SetInt(key, value ? 1 : 0); }

void PreferenceKeys::SetInt(const char* key, int value) {
    Preferences::SetInt(key, value);
    Preferences::Save();
}

}  // namespace veka
