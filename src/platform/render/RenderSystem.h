#pragma once
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/RenderBackend.h"

namespace veka {

/// Keeps trails up to date and hands the frame to the drawing backend after the end-of-frame changes.
class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
    static RenderSystem* Current();

    RenderBackend& backend() { return *backend_; }
    void Animate() override;
    void Render() override;
    int Order() const override { return 1000; }

    /// Time spent in `DrawFrame` by the last frame, in milliseconds.
    double lastDrawMs = 0;

private:
    std::unique_ptr<RenderBackend> backend_;
};

}  // namespace veka
