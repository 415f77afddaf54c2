#pragma once
#include <array>
#include <span>

namespace veka {

/// The accessibility settings, each kept in the stored preferences beside the other settings. Every read
/// falls back to the default for an absent or out-of-range value, so a damaged store plays as a fresh one.
struct AccessibilitySettings {
    enum class ColourVision { Off = 0, RedGreen = 1, BlueYellow = 2 };
    enum class TextSize { Small = 0, Normal = 1, Large = 2 };

    static constexpr const char* ColourVisionKey = "AccessColourVision";
    static constexpr const char* TextSizeKey = "AccessTextSize";
    static constexpr const char* GameSpeedKey = "AccessGameSpeed";
    static constexpr const char* ReducedMotionKey = "AccessReducedMotion";
    static constexpr const char* TapToThrowKey = "AccessTapToThrow";
    static constexpr const char* AssistedAimKey = "AccessAssistedAim";
    static constexpr const char* HoldFreeBowKey = "AccessHoldFreeBow";
    static constexpr const char* EasySlashKey = "AccessEasySlash";
    static constexpr const char* EffectsVolumeKey = "VolumeEffects";
    static constexpr const char* VoiceVolumeKey = "VolumeVoice";
    static constexpr const char* MusicVolumeKey = "VolumeMusic";

    /// The game speeds offered, in percent of full speed.
    static constexpr std::array<int, 3> kGameSpeeds{100, 80, 60};
    /// The assisted aim's cone half-angles offered, in degrees (0 is off).
    static constexpr std::array<int, 3> kAimCones{0, 10, 20};
    /// The levels offered for each kind of sound, in percent.
    static constexpr std::array<int, 5> kVolumes{100, 75, 50, 25, 0};
    /// The kinds of sound with a level of their own: short effects, spoken lines, music and ambience.
    enum class Channel { Effects = 0, Voice = 1, Music = 2 };

    static ColourVision colourVision();
    static void SetColourVision(ColourVision value);
    static TextSize textSize();
    static void SetTextSize(TextSize value);
    /// Percent of full speed: one of `kGameSpeeds`.
    static int gameSpeed();
    static void SetGameSpeed(int percent);
    /// Shake, flashes, screen-wide fades and ghost trails toned down.
    static bool reducedMotion();
    static void SetReducedMotion(bool value);
    /// What a camera shake's magnitude is multiplied by: a quarter with reduced motion.
    static float shakeScale() { return reducedMotion() ? 0.25f : 1.f; }
    /// A tap on a target throws there, beside the swipe.
    static bool tapToThrow();
    static void SetTapToThrow(bool value);
    /// The bow drawn without holding: a press starts the draw, which grows by itself, the next one shoots.
    static bool holdFreeBow();
    static void SetHoldFreeBow(bool value);
    /// Sword strokes cut at any speed and with a wider edge.
    static bool easySlash();
    static void SetEasySlash(bool value);
    /// Half-angle in degrees of the cone in which a throw bends towards a standing target: one of
    /// `kAimCones`.
    static int assistedAim();
    static void SetAssistedAim(int degrees);
    /// Percent: one of `kVolumes`.
    static int volume(Channel channel);
    static void SetVolume(Channel channel, int percent);

private:
    /// The stored value of `key` when it is one of `allowed`, else `fallback`.
    static int OneOf(const char* key, std::span<const int> allowed, int fallback);
};

}  // namespace veka
