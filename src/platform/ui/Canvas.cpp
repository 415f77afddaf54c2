/*
 * Keeps a shared list of the enabled root canvases and answers questions about root, scale and
 * order by walking up the parents. Enabling a root canvas adds it once, disabling or destroying it
 * takes it out, and the order is restored only when the list is read.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasScaler.h"

namespace veka {

namespace {
std::vector<Canvas*> g_roots;
}

bool Canvas::isRootCanvas() const {
    const GameObject* p = gameObject()->parentObject();
    return !p || !p->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // Climbs past the first canvas it meets, so with A above B above this one the result is A, not
    // B.
    for (const GameObject* p = gameObject()->parentObject(); p; p = p->parentObject())
        if (auto* c = p->GetComponent<Canvas>()) root = c;
    return const_cast<Canvas*>(root);
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (const auto* scaler = root->GetComponent<CanvasScaler>(); scaler && scaler->enabled()) return scaler->GetScaleFactor();
    return 1.f;
}

int Canvas::effectiveSortingOrder() const {
    if (isRootCanvas() || overrideSorting) return sortingOrder;
    return rootCanvas()->sortingOrder;
}

const std::vector<Canvas*>& Canvas::RootCanvases() {
    Sort();
    // Callers get the live list, so enabling or disabling a root canvas while looping over it can
    // invalidate their iterators.
    return g_roots;
}

void Canvas::Sort() {
    // Insertion sort: stable, allocation-free, and the list is short and nearly sorted.
    for (size_t i = 1; i < g_roots.size(); ++i)
        for (size_t j = i; j > 0 && g_roots[j - 1]->sortingOrder > g_roots[j]->sortingOrder; --j)
            std::swap(g_roots[j - 1], g_roots[j]);
}

Canvas::~Canvas() { std::erase(g_roots, this); }

void Canvas::OnEnable() {
    if (isRootCanvas() && std::find(g_roots.begin(), g_roots.end(), this) == g_roots.end()) g_roots.push_back(this);
}

void Canvas::OnDisable() { std::erase(g_roots, this); }

}  // namespace veka
