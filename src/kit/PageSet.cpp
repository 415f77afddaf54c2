/*
 * Activates one page object, deactivates the others and then raises onPageChanged.
 */
#include "kit/PageSet.h"

#include "platform/core/GameObject.h"

namespace veka {

void PageSet::Show(int page) {
    const int n = int(pages.size());
    if (n == 0) return;
    // Adding n handles negatives: with three pages, -1 becomes 2 and 3 becomes 0.
    _current = ((page % n) + n) % n;
    for (int i = 0; i < n; ++i)
        if (GameObject* p = pages[size_t(i)].Get()) p->SetActive(i == _current);
    onPageChanged.Invoke(_current);
}

}  // namespace veka
