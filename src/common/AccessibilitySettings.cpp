/*
 * Reads and writes the player's comfort options as integers in the preference store and keeps no
 * copy in memory, so a getter sees the latest write. Choices with a fixed set of values go through
 * `OneOf`, which filters what the store holds, while on/off options go through the yes/no helpers.
 * Setters pass the value on unchecked, so one outside the offered set is stored but reads back as
 * the default.
 */
#include "common/AccessibilitySettings.h"

#include "common/PreferenceKeys.h"
#include "platform/services/Preferences.h"

namespace veka {

namespace {

// The stored numbers of both `ColourVision` and `TextSize`; a new enumerator in either reads back
// as the default until its number is allowed here.
constexpr std::array<int, 3> kThree{0, 1, 2};

}  // namespace

// Compares with a list and not a range, since the offered values have gaps: with `kGameSpeeds`, a
// stored 80 is returned, while 70 gives the fallback 100.
int AccessibilitySettings::OneOf(const char* key, std::span<const int> allowed, int fallback) {
    if (!Preferences::HasKey(key)) return fallback;
    const int value = Preferences::GetInt(key, fallback);
    for (int a : allowed)
        if (a == value) return value;
    return fallback;
}

AccessibilitySettings::ColourVision AccessibilitySettings::colourVision() {
    return ColourVision(OneOf(ColourVisionKey, kThree, int(ColourVision::Off)));
}
void AccessibilitySettings::SetColourVision(ColourVision value) { PreferenceKeys::SetInt(ColourVisionKey, int(value)); }

AccessibilitySettings::TextSize AccessibilitySettings::textSize() {
    return TextSize(OneOf(TextSizeKey, kThree, int(TextSize::Normal)));
}
void AccessibilitySettings::SetTextSize(TextSize value) { PreferenceKeys::SetInt(TextSizeKey, int(value)); }

int AccessibilitySettings::gameSpeed() { return OneOf(GameSpeedKey, kGameSpeeds, 100); }
void AccessibilitySettings::SetGameSpeed(int percent) { PreferenceKeys::SetInt(GameSpeedKey, percent); }

bool AccessibilitySettings::reducedMotion() { return PreferenceKeys::GetYesNo(ReducedMotionKey, false); }
void AccessibilitySettings::SetReducedMotion(bool value) { PreferenceKeys::SetYesNo(ReducedMotionKey, value); }

bool AccessibilitySettings::tapToThrow() { return PreferenceKeys::GetYesNo(TapToThrowKey, false); }
void AccessibilitySettings::SetTapToThrow(bool value) { PreferenceKeys::SetYesNo(TapToThrowKey, value); }

namespace {
const char* VolumeKey(AccessibilitySettings::Channel channel) {
    switch (channel) {
        case AccessibilitySettings::Channel::Voice: return AccessibilitySettings::VoiceVolumeKey;
        case AccessibilitySettings::Channel::Music: return AccessibilitySettings::MusicVolumeKey;
        default: return AccessibilitySettings::EffectsVolumeKey;
    }
}
}  // namespace

// 0 is an offered level, so a stored silence is kept and not mistaken for an absent key, which
// gives 100.
int AccessibilitySettings::volume(Channel channel) { return OneOf(VolumeKey(channel), kVolumes, 100); }
void AccessibilitySettings::SetVolume(Channel channel, int percent) { PreferenceKeys::SetInt(VolumeKey(channel), percent); }

bool AccessibilitySettings::holdFreeBow() { return PreferenceKeys::GetYesNo(HoldFreeBowKey, false); }
void AccessibilitySettings::SetHoldFreeBow(bool value) { PreferenceKeys::SetYesNo(HoldFreeBowKey, value); }

bool AccessibilitySettings::easySlash() { return PreferenceKeys::GetYesNo(EasySlashKey, false); }
void AccessibilitySettings::SetEasySlash(bool value) { PreferenceKeys::SetYesNo(EasySlashKey, value); }

int AccessibilitySettings::assistedAim() { return OneOf(AssistedAimKey, kAimCones, 0); }
void AccessibilitySettings::SetAssistedAim(int degrees) { PreferenceKeys::SetInt(AssistedAimKey, degrees); }

}  // namespace veka
