/*
 * Advances a clock by the frame time in either direction, and sends each change through
 * CurrentTime, which stops at zero and rewrites the label.
 */
#include "mission/Chronometer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace veka {

std::string Chronometer::FormatTime(float seconds) {
    const float v = std::max(seconds, 0.f);
    const float minutes = std::floor(v / 60.f);
    // For 125.4 seconds, minutes is 2 and the rest 5.4, giving "02 : 05".
    const float rest = v - minutes * 60.f;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02ld : %02ld", std::lround(minutes), std::lround(rest));
    return buffer;
}

void Chronometer::CurrentTime(float value) {
    _currentTime = std::max(value, 0.f);
    _label = FormatTime(_currentTime);
    if (chronoText) chronoText->text = _label;
}

// A positive bonus gives the player time in both directions, by raising a count-down or lowering a
// count-up.
void Chronometer::AddTime(float t) { CurrentTime(decremental ? _currentTime + t : _currentTime - t); }

void Chronometer::Stop() {
    _isPlaying = false;
    if (!resetOnStop) return;
    CurrentTime(decremental ? _time : 0.f);
    _endTime = decremental ? 0.f : _time;
}

void Chronometer::Restart() {
    Stop();
    _isPlaying = true;
}

void Chronometer::Start() {
    CurrentTime(decremental ? _time : 0.f);
    _endTime = decremental ? 0.f : _time;
    if (playOnStart) _isPlaying = true;
}

void Chronometer::Update() {
    if (!_isPlaying) return;
    const float dt = veka::Time::deltaTime;
    const float t = decremental ? _currentTime - dt : _currentTime + dt;
    if ((decremental && t <= _endTime) || (!decremental && t >= _endTime)) {
        CurrentTime(_endTime);
        // Stopped before the event, so a listener may restart the clock without this Stop undoing
        // it. With resetOnStop, listeners already see the reset time.
        Stop();
        onEnd.Invoke();
        return;
    }
    CurrentTime(t);
}

}  // namespace veka
