/*
 * Holds the backend in use and loads clips through it. Load registers a loader with Resources on
 * its first call and then asks Resources for the clip; the loader finds the file and lets the
 * current backend fill in the clip. FromSamples bypasses both and builds a clip straight from
 * memory.
 */
#include "platform/audio/AudioClip.h"

#include <cctype>
#include <set>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

namespace veka {

namespace {
// Built on first use and never left empty, which is why Current can dereference it without a
// check.
std::unique_ptr<AudioBackend>& Slot() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    return backend;
}
}  // namespace

AudioBackend& AudioBackend::Current() { return *Slot(); }

void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
    Slot() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    // Clips hold the previous backend's data.
    Resources::UnloadUnusedAssets();
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    static bool installed = false;
    if (!installed) {
        installed = true;
        Resources::SetLoader<AudioClip>([](const std::string& p) -> std::shared_ptr<AudioClip> {
            static std::set<std::string> reported;
            auto file = Resources::Resolve("sounds/" + p, {".wav", ".ogg", ".WAV", ".OGG", ""});
            auto clip = std::make_shared<AudioClip>();
            if (file && AudioBackend::Current().LoadClip(*file, *clip)) {
                clip->file = *file;
                auto slash = p.find_last_of('/');
                clip->name = slash == std::string::npos ? p : p.substr(slash + 1);
                // A path given with its extension still names the clip by its bare file name.
                if (auto dot = clip->name.find_last_of('.'); dot != std::string::npos && dot > 0) {
                    // Only the two sound extensions are cut, in either case: "ui/click.WAV" is
                    // named "click", while "step.01" keeps its full name.
                    std::string ext = clip->name.substr(dot);
                    for (char& ch : ext) ch = char(std::tolower(static_cast<unsigned char>(ch)));
                    if (ext == ".wav" || ext == ".ogg") clip->name.resize(dot);
                }
                return clip;
            }
            // insert reports true only the first time a path is added, so repeated failures for
            // one path log once.
            if (reported.insert(p).second)
                Log::Warning((file ? "Sound clip unreadable: " : "Sound clip not found: ") + p);
            return nullptr;
        });
    }
    return Resources::Load<AudioClip>(path);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples, int rate, int channels) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->frequency = rate;
    clip->channels = channels;
    // The sample count covers all channels together: 88200 samples at 44100 Hz in stereo last 1
    // second. A zero rate or channel count gives length 0 instead of a division by zero.
    clip->length = rate > 0 && channels > 0 ? float(samples.size()) / float(rate * channels) : 0.f;
    clip->samples = std::move(samples);
    return clip;
}

}  // namespace veka
