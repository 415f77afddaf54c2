#pragma once

namespace veka {

/// Every stored preference key of the game. Values are integers; a yes/no value is 1 or 0.
struct PreferenceKeys {
    static constexpr const char* LuckyCardGame = "LuckyCardGame";
    static constexpr const char* DifficultyGame = "DifficultyGame";
    static constexpr const char* SoundGame = "SoundGame";
    static constexpr const char* AskUseLuckyCardPopup = "AskUseLuckyCardPopup";
    static constexpr const char* WarningNewSingleGame = "WarningNewSingleGame";
    static constexpr const char* WarningControlCenter = "WarningControlCenter";
    static constexpr const char* DisplaySelectMissionTutorial = "DisplaySelectMissionTutorial";
    static constexpr const char* DisplaySelectMissionTutorial_versus = "DisplaySelectMissionTutorial_versus";
    static constexpr const char* DisplaySelectMissionTutorial_training = "DisplaySelectMissionTutorial_training";

    /// A yes/no value: yes only when the stored value is 1; `whenAbsent` without the key.
    static bool GetYesNo(const char* key, bool whenAbsent);
    /// Writes 1 or 0 and the store to disk at once.
    static void SetYesNo(const char* key, bool value);
    /// Writes an integer and the store to disk at once.
    static void SetInt(const char* key, int value);
};

}  // namespace veka
