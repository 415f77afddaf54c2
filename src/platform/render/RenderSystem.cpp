/*
 * Runs the per-frame render steps: trails take a sample in Animate, then Render has the backend
 * draw and serves waiting screenshots.
 */
#include "platform/render/RenderSystem.h"

#include <chrono>

#include "platform/core/Time.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/TrailRenderer.h"

namespace veka {

namespace {
RenderSystem* current = nullptr;
}

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) { current = this; }

RenderSystem* RenderSystem::Current() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().GetSystem<RenderSystem>();
}

void RenderSystem::Animate() {
    for (TrailRenderer* t : ComponentList<TrailRenderer>::All()) t->Sample(Time::time);
}

void RenderSystem::Render() {
    auto start = std::chrono::steady_clock::now();
    backend_->DrawFrame();
    lastDrawMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Must follow DrawFrame, so that captures read the frame just drawn; being outside the timed
    // span, PNG writing does not count in lastDrawMs.
    ScreenCapture::ServePending();
}

}  // namespace veka
