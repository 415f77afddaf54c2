#pragma once
#include <string>

#include "platform/core/Component.h"

namespace veka {

/// The options screen's notifier: localisation hooks and parameters that put the live settings
/// (difficulty, sound, lucky cards) into the option texts. It sits on the text it serves.
class CallbackNotification : public Component {
public:
    CallbackNotification() { DisableFrameHooks(); }

    void OnModifyLocalizationDifficulty();
    void OnModifyLocalizationSound();
    void OnModifyValueParameterSound();
    void OnModifyLocalizationLuckyCard();
    void OnModifyValueParameterLuckyCard();

private:
    static std::string SoundMode();
    static std::string LuckyCards();
    static void ReplaceAll(std::string& text, const std::string& what, const std::string& with);
};

}  // namespace veka
