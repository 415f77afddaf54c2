/*
 * Plays clips on SDL2_mixer channels and hands out voice ids that name a channel and one
 * particular use of it. Play asks ChunkFor for samples in the device format at the wanted pitch,
 * starts a channel and records in its Channel entry what Position later needs. The other voice
 * calls go through ChannelOf, which turns an outdated id into -1 so that they do nothing or report
 * nothing playing. Decoded and resampled data hangs on the clip, so later plays reuse it.
 */
#include "platform/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/services/Log.h"

namespace veka {

namespace {
/// A clip's mixer chunks: as loaded, and resampled for other pitches.
struct SdlClip {
    Mix_Chunk* chunk = nullptr;
    std::vector<std::pair<int, Mix_Chunk*>> pitched;
    // Owns the memory behind chunks made with Mix_QuickLoad_RAW, which point at the samples
    // without copying them. Adding a buffer may move the inner vectors, but their heap storage
    // stays put, so the chunks remain valid. A buffer must not be resized once a chunk points into
    // it.
    std::vector<std::vector<Uint8>> buffers;
    ~SdlClip() {
        for (auto& p : pitched) Mix_FreeChunk(p.second);
        if (chunk) Mix_FreeChunk(chunk);
    }
};

// One sample for every channel: 16-bit stereo gives 2 * 2 = 4 bytes.
int BytesPerFrame(Uint16 format, int channels) { return int(SDL_AUDIO_BITSIZE(format) / 8) * channels; }
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Create() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound device: ") + SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("No sound device: ") + Mix_GetError());
        // The subsystem is left up: quitting it waits up to a tenth of a second for SDL's device watch to
        // wake, on the way to the first screen.
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    // The device may open with another rate or channel count than requested; lengths, offsets and
    // conversions use the values read here.
    Mix_QuerySpec(&b->frequency_, &b->format_, &b->deviceChannels_);
    return b;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Channels are halted before their views are freed, as the mixer may still be reading them.
    Mix_HaltChannel(-1);
    for (auto& c : channels_)
        if (c.view) Mix_FreeChunk(c.view);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::LoadClip(const std::string& file, AudioClip& clip) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        Log::Warning("Sound clip unreadable: " + file + " (" + Mix_GetError() + ")");
        return false;
    }
    auto data = std::make_shared<SdlClip>();
    data->chunk = chunk;
    clip.frequency = frequency_;
    clip.channels = deviceChannels_;
    // The mixer has already converted the chunk to the device format, so the device's rate
    // applies: 176400 bytes of 16-bit stereo at 44100 Hz last 1 second.
    clip.length = float(chunk->alen) / float(BytesPerFrame(format_, deviceChannels_) * frequency_);
    clip.backendData = data;
    return true;
}

// Returns the clip's chunk for this pitch, preparing and caching what is missing; null when there
// is nothing to decode or the conversion to the device format fails. The chunk belongs to the
// clip's SdlClip, so callers must not free it.
Mix_Chunk* SdlAudioBackend::ChunkFor(AudioClip& clip, float pitch) {
    auto data = std::static_pointer_cast<SdlClip>(clip.backendData);
    // A file clip read before the device opened (by the silent backend) is decoded on its first play.
    if (!data && !clip.file.empty() && clip.samples.empty()) {
        if (!LoadClip(clip.file, clip)) return nullptr;
        data = std::static_pointer_cast<SdlClip>(clip.backendData);
    }
    if (!data) {
        // A clip made from samples: convert to the device format once.
        if (clip.samples.empty()) return nullptr;
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(clip.channels), clip.frequency, format_, Uint8(deviceChannels_),
                              frequency_) < 0)
            return nullptr;
        data = std::make_shared<SdlClip>();
        // SDL converts in place, so the buffer needs room for the largest intermediate size, len *
        // len_mult.
        auto& buf = data->buffers.emplace_back(clip.samples.size() * 2 * size_t(std::max(1, cvt.len_mult)));
        std::memcpy(buf.data(), clip.samples.data(), clip.samples.size() * 2);
        cvt.buf = buf.data();
        cvt.len = int(clip.samples.size() * 2);
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return nullptr;
        data->chunk = Mix_QuickLoad_RAW(buf.data(), Uint32(cvt.needed ? cvt.len_cvt : cvt.len));
        clip.backendData = data;
        clip.length = float(data->chunk->alen) / float(BytesPerFrame(format_, deviceChannels_) * frequency_);
    }
    // Pitches are cached in steps of a hundredth, so 1.004 becomes key 100 and uses the unchanged
    // chunk.
    int key = int(std::lround(pitch * 100.f));
    if (key == 100 || key <= 0) return data->chunk;
    for (auto& p : data->pitched)
        if (p.first == key) return p.second;
    // Resample as if the clip were recorded at rate × pitch: it plays faster and higher.
    SDL_AudioCVT cvt;
    // At pitch 1.5 and 44100 Hz the samples are declared as 66150 Hz; converting them to 44100
    // leaves two thirds of the frames.
    int from = int(float(frequency_) * float(key) / 100.f);
    if (SDL_BuildAudioCVT(&cvt, format_, Uint8(deviceChannels_), from, format_, Uint8(deviceChannels_), frequency_) < 0)
        return data->chunk;
    auto& buf = data->buffers.emplace_back(size_t(data->chunk->alen) * size_t(std::max(1, cvt.len_mult)) + 16);
    std::memcpy(buf.data(), data->chunk->abuf, data->chunk->alen);
    cvt.buf = buf.data();
    cvt.len = int(data->chunk->alen);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return data->chunk;
    Mix_Chunk* c = Mix_QuickLoad_RAW(buf.data(), Uint32(cvt.needed ? cvt.len_cvt : cvt.len));
    data->pitched.emplace_back(key, c);
    return c;
}

int SdlAudioBackend::ChannelOf(uint64_t voice) const {
    if (!voice) return -1;
    int ch = int(voice & 0xff);
    // The whole id must match, so an id from an earlier use of a channel cannot touch the sound
    // now on it.
    return ch < kChannels && channels_[size_t(ch)].voice == voice ? ch : -1;
}

uint64_t SdlAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, float pitch, bool loop,
                               float startTime) {
    if (!clip) return 0;
    float p = std::clamp(std::fabs(pitch), 0.1f, 3.f);
    Mix_Chunk* chunk = ChunkFor(*clip, p);
    if (!chunk) return 0;
    Mix_Chunk* view = nullptr;
    const int frame = BytesPerFrame(format_, deviceChannels_);
    if (startTime > 0) {
        // Resampling shortened the chunk by the pitch, so the start time shrinks too: 3 seconds at
        // pitch 2 is 1.5 seconds into the chunk. Multiplying whole frames by the frame size keeps
        // the offset from splitting a sample.
        Uint32 offset = Uint32(startTime / p * float(frequency_)) * Uint32(frame);
        if (offset >= chunk->alen) return 0;
        view = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
    }
    // Channel -1 takes a free one; when all are busy the call fails and the sound is dropped.
    int ch = Mix_PlayChannel(-1, view ? view : chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) {
        if (view) Mix_FreeChunk(view);
        return 0;
    }
    Channel& c = channels_[size_t(ch)];
    // The view of the channel's previous sound is kept until here, where the channel is known to
    // have been free.
    if (c.view) Mix_FreeChunk(c.view);
    c.view = view;
    // The low 8 bits hold the channel and the rest a running number: generation 1 on channel 3
    // gives 259. Starting at 1 keeps ids from being 0, which means no voice.
    c.voice = (generation_++ << 8) | uint64_t(ch);
    c.length = clip->length;
    c.pitch = p;
    c.offset = startTime;
    c.startTicks = SDL_GetTicks();
    c.loop = loop;
    c.paused = false;
    // A mixer channel keeps its last volume, so each play sets it anew.
    Mix_Volume(ch, int(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
    return c.voice;
}

void SdlAudioBackend::Stop(uint64_t voice) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channels_[size_t(ch)].voice = 0;
}

void SdlAudioBackend::SetPaused(uint64_t voice, bool paused) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    Channel& c = channels_[size_t(ch)];
    // A repeated pause would overwrite pausedTicks and lose the real moment of pausing.
    if (c.paused == paused) return;
    if (paused) {
        Mix_Pause(ch);
        c.pausedTicks = SDL_GetTicks();
    } else {
        Mix_Resume(ch);
        // Moves the start forward by the length of the pause: started at 1000, paused at 3000 and
        // resumed at 8000 gives 6000, so the position goes on from 2 seconds.
        c.startTicks += SDL_GetTicks() - c.pausedTicks;
    }
    c.paused = paused;
}

void SdlAudioBackend::SetVolume(uint64_t voice, float volume) {
    int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, int(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

void SdlAudioBackend::SetLoop(uint64_t voice, bool loop) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    Channel& c = channels_[size_t(ch)];
    if (c.loop && !loop) {
        // The mixer cannot change a channel's loop count: end it when the current pass ends.
        float remaining = c.length - Position(voice);
        // Clip seconds become real time: 3 seconds left at pitch 2 expire after 1500 ms. At least
        // 1 is passed because 0 or less would remove the expiry. c.loop changes only afterwards,
        // since Position wraps by it.
        Mix_ExpireChannel(ch, std::max(1, int(remaining / c.pitch * 1000.f)));
    }
    c.loop = loop;
}

bool SdlAudioBackend::IsPlaying(uint64_t voice) const {
    int ch = ChannelOf(voice);
    // Mix_Playing also reports paused channels, hence the separate check.
    return ch >= 0 && !channels_[size_t(ch)].paused && Mix_Playing(ch);
}

float SdlAudioBackend::Position(uint64_t voice) const {
    int ch = ChannelOf(voice);
    if (ch < 0) return 0;
    const Channel& c = channels_[size_t(ch)];
    uint32_t now = c.paused ? c.pausedTicks : SDL_GetTicks();
    // Worked out from the clock, not asked of the mixer: offset 1 plus 2000 ms at pitch 1.5 gives
    // 4, which a looping 3-second clip wraps to 1. The unsigned subtraction survives a tick
    // counter overflow.
    float e = c.offset + float(now - c.startTicks) / 1000.f * c.pitch;
    return c.loop && c.length > 0 ? std::fmod(e, c.length) : std::min(e, c.length);
}

}  // namespace veka
