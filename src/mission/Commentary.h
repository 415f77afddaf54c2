#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace veka {

class RectTransform;
class Text;

/// The one-line remark shown near a hit (very good, good, bad, bonus time, combos), kept at least 300
/// pixels from the screen's sides.
class Commentary : public Component {
public:
    /// Default display time; 0 or less keeps the remark until it is replaced or hidden.
    float _duringDisplay = -1.f;
    Ref<RectTransform> _commentaryTransform;
    Ref<Text> commentaryText;
    Ref<RectTransform> _commentaryBonusTransform;
    Ref<Text> bonusText;
    Event<> _onAppear;
    Event<> _onDisappear;
    /// The text's colour for a good remark and for a bad one: the word says which, the colour repeats it.
    Color goodColour = Color::White();
    Color badColour = Color::White();

    Commentary() { DisableFrameHooks(); }

    void Display(const std::string& text, const Vector2& position, float duringDisplay);
    void Display(const std::string& text, const Vector2& position) { Display(text, position, _duringDisplay); }
    void Display(const std::string& text) { Display(text, CurrentPosition(), _duringDisplay); }
    void Display(const std::string& text, float duringDisplay) { Display(text, CurrentPosition(), duringDisplay); }
    /// A remark on a hit (`good`) or a miss, at a screen `position`.
    void DisplayRemark(const std::string& text, const Vector2& position, bool good);
    void DisplayBonusTime(const std::string& text, float value);
    void DisappearInstant();

    float bonusTime() const { return _bonusTime; }
    /// The frame's position in screen pixels.
    Vector2 CurrentPosition() const;
    /// The place of a remark for a screen `position`, in canvas units of scale `scale`.
    static Vector2 ClampPosition(const Vector2& position, float scale);

private:
    Routine DisappearAfter(float seconds);
    void Disappear();

    float _bonusTime = 0.f;
    RoutineHandle _disappear;
    Vector2 _position{0, 0};
};

}  // namespace veka
