/*
 * Simulates playback by arithmetic on the unscaled clock. LoadClip reads a WAV file's length from
 * its header, Play records when a voice began, and IsPlaying and Position derive their answers
 * from that through Elapsed. Finished voices stay in the list until the next Play sweeps them out.
 */
#include "platform/audio/NullAudioBackend.h"

#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"

namespace veka {

namespace {
// Length of a RIFF/WAVE file from its format and data chunks; 0 when it cannot tell.
float WavLength(const std::string& file, int& rate, int& channels) {
    std::ifstream in(file, std::ios::binary);
    char head[12];
    if (!in.read(head, 12) || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return 0;
    uint32_t byteRate = 0;
    // The bound ends the search in a file with a long run of other chunks.
    for (int guard = 0; guard < 64; ++guard) {
        char id[4];
        uint32_t size = 0;
        if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) return 0;
        if (std::memcmp(id, "fmt ", 4) == 0 && size >= 16) {
            uint8_t fmt[16];
            in.read(reinterpret_cast<char*>(fmt), 16);
            // The header fields are little-endian, so they are put together byte by byte.
            channels = fmt[2] | (fmt[3] << 8);
            rate = int(fmt[4] | (fmt[5] << 8) | (fmt[6] << 16) | (uint32_t(fmt[7]) << 24));
            byteRate = fmt[8] | (fmt[9] << 8) | (fmt[10] << 16) | (uint32_t(fmt[11]) << 24);
            // Skips the rest of the chunk beyond the 16 bytes read, plus the pad byte RIFF adds
            // after an odd size: a size of 18 skips 2 more.
            in.seekg(long(size) - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(id, "data", 4) == 0) {
            // 88200 data bytes at 176400 bytes per second give 0.5 s. The format chunk has to come
            // first, or the byte rate is still 0.
            return byteRate ? float(size) / float(byteRate) : 0.f;
        } else {
            in.seekg(long(size) + (size & 1), std::ios::cur);
        }
    }
    return 0;
}
}  // namespace

NullAudioBackend::NullAudioBackend() { voices_.reserve(64); }

bool NullAudioBackend::LoadClip(const std::string& file, AudioClip& clip) {
    std::ifstream probe(file, std::ios::binary);
    if (!probe) return false;
    // Both stay 0 when no format chunk is found, and the clip then gets those zeros.
    int rate = 0, channels = 0;
    clip.length = WavLength(file, rate, channels);
    clip.frequency = rate;
    clip.channels = channels;
    // Other formats: a nominal second, so that a one-shot still reads as playing for a while.
    if (clip.length <= 0) clip.length = 1.f;
    return true;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(uint64_t id) const {
    for (const auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

float NullAudioBackend::Elapsed(const Voice& v) const {
    // A paused voice is measured up to the moment of its pause, so its time stands still. The
    // result is in clip seconds: offset 2, started 10 s ago at pitch 0.5, gives 7.
    double now = v.paused ? v.pausedAt : Time::unscaledTime;
    return v.offset + float(now - v.startedAt) * v.pitch;
}

uint64_t NullAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float, float pitch, bool loop, float startTime) {
    if (!clip) return 0;
    // Forget voices that have finished.
    std::erase_if(voices_, [this](const Voice& v) { return !v.loop && !v.paused && Elapsed(v) >= v.length; });
    Voice v;
    // Ids count up from 1, which leaves 0 free to mean that nothing plays.
    v.id = next_++;
    v.length = clip->samples.empty() ? clip->length
                                     : float(clip->samples.size()) / float(std::max(1, clip->channels * clip->frequency));
    // A negative pitch counts by its size, and the floor keeps time moving so that a voice that
    // does not loop still ends.
    v.pitch = std::fabs(pitch) > 0.01f ? std::fabs(pitch) : 0.01f;
    v.offset = startTime;
    v.startedAt = Time::unscaledTime;
    v.loop = loop;
    voices_.push_back(v);
    return v.id;
}

void NullAudioBackend::Stop(uint64_t voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioBackend::SetPaused(uint64_t voice, bool paused) {
    Voice* v = Find(voice);
    if (!v || v->paused == paused) return;
    if (paused) {
        v->pausedAt = Time::unscaledTime;
    } else {
        // Moves the start forward by the length of the pause: started at 10, paused at 14 and
        // resumed at 20 gives a start of 16, so 4 s have still elapsed.
        v->startedAt += Time::unscaledTime - v->pausedAt;
    }
    v->paused = paused;
}

void NullAudioBackend::SetLoop(uint64_t voice, bool loop) {
    if (Voice* v = Find(voice)) v->loop = loop;
}

bool NullAudioBackend::IsPlaying(uint64_t voice) const {
    const Voice* v = Find(voice);
    return v && !v->paused && (v->loop || Elapsed(*v) < v->length);
}

float NullAudioBackend::Position(uint64_t voice) const {
    const Voice* v = Find(voice);
    if (!v) return 0;
    float e = Elapsed(*v);
    // A looping voice wraps, so 7.5 s into a 3 s clip reads 1.5; the length test avoids fmod by
    // zero.
    return v->loop && v->length > 0 ? std::fmod(e, v->length) : std::min(e, v->length);
}

}  // namespace veka
