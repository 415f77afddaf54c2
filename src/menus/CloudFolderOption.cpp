/*
 * Edits in place, through the reference from textBeingBuilt(), the text that is being localised.
 * An empty CloudFolder() is shown as the translated "Options/CloudNone".
 */
#include "menus/CloudFolderOption.h"

#include <string>

#include "platform/services/Localization.h"
#include "services/GameServicesManager.h"

namespace veka {

void CloudFolderOption::OnModifyLocalization() {
    std::string& text = Localization::textBeingBuilt();
    const std::string& folder = GameServicesManager::CloudFolder();
    const std::string value = folder.empty() ? Localization::GetTranslation("Options/CloudNone") : folder;
    text = Localization::ApplyParameters(text, {{"Folder", value}});
}

}  // namespace veka
