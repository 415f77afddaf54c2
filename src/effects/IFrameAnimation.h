#pragma once
#include <memory>
#include <vector>

namespace veka {

class Sprite;
class SpriteRenderer;

/// A frame-by-frame sprite animation as the thrown weapons drive it: play, stop, the renderer it draws into
/// and its frames.
class IFrameAnimation {
public:
    virtual ~IFrameAnimation() = default;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    /// The world sprite the frames are drawn into, or none.
    virtual SpriteRenderer* FrameRenderer() const = 0;
    virtual const std::vector<std::shared_ptr<Sprite>>& Frames() const = 0;
    virtual void SetFrames(const std::vector<std::shared_ptr<Sprite>>& frames) = 0;
};

}  // namespace veka
