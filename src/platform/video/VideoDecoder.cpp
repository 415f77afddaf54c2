/*
 * Keeps one shared factory for decoders; Create returns null until a backend has installed it
 * through SetFactory.
 */
#include "platform/video/VideoDecoder.h"

namespace veka {

namespace {
VideoDecoder::Factory& TheFactory() {
    static VideoDecoder::Factory factory;
    return factory;
}
}  // namespace

void VideoDecoder::SetFactory(Factory factory) { TheFactory() = std::move(factory); }
std::unique_ptr<VideoDecoder> VideoDecoder::Create() { return TheFactory() ? TheFactory()() : nullptr; }

}  // namespace veka
