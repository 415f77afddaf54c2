#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class Button;
class Text;

/// A text shown one page at a time, with "previous" and "next" controls that are hidden for a single page.
class MultiPage : public Component {
public:
    /// The page separator of localised texts.
    static constexpr const char* kSeparator = "[+]";

    Ref<Text> _text;
    Ref<Button> _button_previous;
    Ref<Button> _button_next;
    /// Shows the first page when the component starts (for pages set in the scene).
    bool initPagesOnStart = false;
    int _current_id = -1;

    const std::vector<std::string>& Pages() const { return _pages; }
    /// Stores the pages and shows the first one.
    void Pages(std::vector<std::string> pages);
    /// `text` cut on every "[+]".
    static std::vector<std::string> Split(const std::string& text);

    void Start() override;

    void Next();
    void Previous();
    /// An id outside the pages shows the first page.
    void GoTo(int id);

private:
    void Show();
    void UpdateControls();
    static void ShowControl(const Ref<Button>& button, bool active, bool usable);
    std::vector<std::string> _pages;
};

}  // namespace veka
