/*
 * Shows a text in pages and keeps the previous and next buttons in step with it. Each move sets
 * _current_id, then calls Show to write the page and UpdateControls to set the buttons; without
 * pages, a move does nothing. Next and Previous wrap round, although the button at each end is
 * made unusable.
 */
#include "kit/MultiPage.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace veka {

// Gives one page more than there are separators: "a[+]b" gives "a" and "b", and an empty text
// gives one empty page.
std::vector<std::string> MultiPage::Split(const std::string& text) {
    std::vector<std::string> pages;
    const std::string sep = kSeparator;
    size_t from = 0;
    for (size_t at; (at = text.find(sep, from)) != std::string::npos; from = at + sep.size())
        pages.push_back(text.substr(from, at - from));
    pages.push_back(text.substr(from));
    return pages;
}

void MultiPage::Pages(std::vector<std::string> pages) {
    _pages = std::move(pages);
    _current_id = 0;
    if (_pages.empty()) return;
    Show();
    UpdateControls();
}

void MultiPage::Start() {
    _current_id = 0;
    if (initPagesOnStart && !_pages.empty()) Show();
    UpdateControls();
}

void MultiPage::Next() {
    if (_pages.empty()) return;
    _current_id = _current_id + 1 >= int(_pages.size()) ? 0 : _current_id + 1;
    Show();
    UpdateControls();
}

void MultiPage::Previous() {
    if (_pages.empty()) return;
    _current_id = _current_id - 1 < 0 ? int(_pages.size()) - 1 : _current_id - 1;
    Show();
    UpdateControls();
}

void MultiPage::GoTo(int id) {
    if (_pages.empty()) return;
    _current_id = id < 0 || id >= int(_pages.size()) ? 0 : id;
    Show();
    UpdateControls();
}

void MultiPage::Show() {
    // The range check also covers the initial _current_id of -1.
    if (Text* t = _text.Get(); t && _current_id >= 0 && _current_id < int(_pages.size())) t->text = _pages[size_t(_current_id)];
}

void MultiPage::ShowControl(const Ref<Button>& button, bool active, bool usable) {
    Button* b = button.Get();
    if (!b) return;
    b->gameObject()->SetActive(active);
    if (!active) return;
    b->SetInteractable(usable);
    // An unusable button stops taking pointer hits as well.
    if (Graphic* g = b->targetGraphic.Get()) g->raycastTarget = usable;
}

void MultiPage::UpdateControls() {
    const int count = int(_pages.size());
    if (count <= 1) {
        ShowControl(_button_previous, false, false);
        ShowControl(_button_next, false, false);
        return;
    }
    // With three pages, page 0 allows only next, page 1 both, and page 2 only previous.
    ShowControl(_button_previous, true, _current_id > 0);
    ShowControl(_button_next, true, _current_id < count - 1);
}

}  // namespace veka
