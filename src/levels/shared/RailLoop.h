#pragma once
#include <string>

#include "platform/core/Ref.h"

namespace veka {

class AudioSource;

/// A level's looping rail sound: started once, paused and resumed with the game, stopped at the end.
class RailLoop {
public:
    std::string path;
    float volume = 1.f;

    /// Nothing without the audio manager or with sound off; `ending` keeps it from coming back.
    void Run(bool on, bool ending);
    void Stop();
    bool playing() const;

private:
    Ref<AudioSource> _source;
};

}  // namespace veka
