/*
 * Builds the share panel from a layout section and ties it to the sharing service, whose onShared
 * event sets the text and then opens the popup. Check and Build use the same kNeeds list, so a
 * layout is checked for the elements that Build looks up.
 */
#include "menus/ShareNotice.h"

#include "kit/Layout.h"
#include "menus/MenuScreen.h"
#include "platform/core/GameObject.h"
#include "platform/services/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "popups/SharePopup.h"
#include "services/SharingServiceManager.h"

namespace veka {

namespace {
constexpr LayoutNeed kNeeds[] = {{"Message", ElementKind::label}, {"Close", ElementKind::button}};
}  // namespace

void ShareNotice::Check(const std::string& file, const std::string& section) { Layout::Check(file, section, kNeeds); }

std::string ShareNotice::Message(const std::string& file, bool ok) {
    // Failure is tested first, so it wins even when a file is given. A success without a file
    // means that only text was copied.
    if (!ok) return Localization::GetTranslation("Partager/Failed");
    if (file.empty()) return Localization::GetTranslation("Partager/Copied");
    return Localization::GetTranslation("Partager/Saved", {{"File", file}});
}

SharePopup* ShareNotice::Build(Transform& parent, const std::string& file, const std::string& section,
                              SharingServiceManager& sharing) {
    GameObject* root = GameObject::Create("SharePopup", &parent);
    auto* popup = root->AddComponent<SharePopup>();
    const Layout ui = MenuScreen::PopupFrame(*root, *popup, file, section, kNeeds);
    Ref<SharePopup> self(popup);
    MenuScreen::OnClick(ui.Button("Close"), popup, [self] { self->Close(); });
    Ref<Text> message(ui.Label("Message"));
    sharing.onShared.AddWiredListener(Ref<Object>(popup), [self, message](const SharingServiceManager::Shared& s) {
        // The text is set before the popup opens, so the panel never opens with the notice of an
        // earlier share.
        if (message) message->text = Message(s.file, s.ok);
        if (self) self->ShareDisplay();
    });
    return popup;
}

}  // namespace veka
