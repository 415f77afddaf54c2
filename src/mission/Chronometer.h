#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace veka {

class Text;

/// The mission clock: counts the allowed time down (or up), shows it as minutes and seconds, accepts
/// bonuses and raises `onEnd` once when the time is up.
class Chronometer : public Component {
public:
    float _time = 60.f;
    bool decremental = true;
    bool playOnStart = false;
    bool resetOnStop = false;
    Ref<Text> chronoText;
    Event<> onEnd;

    float Time() const { return _time; }
    /// Does not move the end value: set it before the scene starts or follow it by a resetting `Stop`.
    void Time(float value) { _time = value; }
    float CurrentTime() const { return _currentTime; }
    void CurrentTime(float value);
    /// Elapsed time (may be negative after bonuses on a count-down clock).
    float RealCurrentTime() const { return decremental ? _time - _currentTime : _currentTime; }
    bool isPlaying() const { return _isPlaying; }
    /// The label's text: "MM : SS", each rounded half away from zero and padded to two digits.
    const std::string& label() const { return _label; }
    static std::string FormatTime(float seconds);

    void AddTime(float t);
    void Play() { _isPlaying = true; }
    void Pause() { _isPlaying = false; }
    void SetPlay(bool value) { _isPlaying = value; }
    void Stop();
    void Restart();

    void Start() override;
    void Update() override;

private:
    float _currentTime = 0.f;
    float _endTime = 0.f;
    bool _isPlaying = false;
    std::string _label;
};

}  // namespace veka
