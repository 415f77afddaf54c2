/*
 * Finds the graphics under a screen point by walking the canvas of each enabled raycaster in
 * drawing order. Raycasters join a shared list when enabled and leave it when disabled or
 * destroyed. Each one appends its hits with a running depth and its root canvas's order, and the
 * merged list is sorted so that the front entry is the topmost element.
 */
#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace veka {

namespace {
std::vector<GraphicRaycaster*> g_raycasters;
std::vector<RaycastResult> g_scratch;

// The canvas order outranks depth: order 1 at depth 2 lies above order 0 at depth 50.
bool Above(const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.depth > b.depth;
}
}  // namespace

void GraphicRaycaster::OnEnable() {
    if (std::find(g_raycasters.begin(), g_raycasters.end(), this) == g_raycasters.end()) g_raycasters.push_back(this);
    if (stack_.capacity() < 256) stack_.reserve(256);
}

void GraphicRaycaster::OnDisable() { std::erase(g_raycasters, this); }

GraphicRaycaster::~GraphicRaycaster() { std::erase(g_raycasters, this); }

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    const Canvas* canvas = GetComponentInParent<Canvas>();
    if (!canvas || !isActiveAndEnabled()) return;
    canvas = canvas->rootCanvas();
    const int order = canvas->sortingOrder;
    const size_t first = results.size();
    stack_.clear();
    stack_.push_back(canvas->transform());
    int depth = 0;
    // Depth first in sibling order: the order elements are drawn in.
    while (!stack_.empty()) {
        Transform* t = stack_.back();
        stack_.pop_back();
        GameObject* go = t->gameObject();
        // The children are not pushed either, so a whole inactive branch drops out.
        if (go->isDestroyed() || !go->activeInHierarchy()) continue;
        for (const auto& c : go->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || g->isDestroyed()) continue;
            // Counts graphics that aren't hit too, so depth is the position in the canvas's
            // drawing order.
            ++depth;
            if (g->Raycast(screenPoint)) results.push_back(RaycastResult{go, g, depth, order});
        }
        const auto& kids = t->children();
        // The stack pops the last entry first, so children go on in reverse: for A, B, C it pops A
        // first and gives it the lowest depth.
        for (size_t i = kids.size(); i-- > 0;) stack_.push_back(kids[i]);
    }
    // Sorts only what this call added; earlier entries in `results` stay put.
    std::sort(results.begin() + std::ptrdiff_t(first), results.end(), Above);
}

void GraphicRaycaster::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    results.clear();
    for (size_t i = 0; i < g_raycasters.size(); ++i) g_raycasters[i]->Raycast(screenPoint, results);
    std::sort(results.begin(), results.end(), Above);
}

GameObject* GraphicRaycaster::TopmostAt(Vector2 screenPoint) {
    if (g_scratch.capacity() < 64) g_scratch.reserve(64);
    RaycastAll(screenPoint, g_scratch);
    return g_scratch.empty() ? nullptr : g_scratch.front().gameObject;
}

}  // namespace veka
