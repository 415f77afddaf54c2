/*
 * Writes a character's details into whichever widgets are set, skipping the missing ones. The
 * change events are raised before the new content goes in, so listeners run while the old content
 * is still displayed. SetDescription also updates the strength and weakness pictures, but their
 * names need a separate call to SetForceWeakText.
 */
#include "menus/CellDescription.h"

#include "kit/MultiPage.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veka {

void CellDescription::SetProfile(const std::string& picture) {
    onChangeProfile.Invoke();
    if (Image* image = profile_image.Get()) image->sprite = picture;
}

void CellDescription::SetDescription(const std::string& name, const std::string& age, const std::string& description,
                                     const std::string& force, const std::string& weak) {
    onChangeDescription.Invoke();
    if (Text* t = name_text.Get()) t->text = name;
    if (Text* t = age_text.Get()) t->text = age;
    // Goes through the pager and not a plain label, since a description can hold several pages.
    if (MultiPage* pages = description_text.Get()) pages->Pages(MultiPage::Split(description));
    SetForceWeak(force, weak);
}

void CellDescription::SetForceWeak(const std::string& force, const std::string& weak) {
    if (Image* image = force_image.Get()) image->sprite = force;
    if (Image* image = weak_image.Get()) image->sprite = weak;
}

void CellDescription::SetForceWeakText(const std::string& force, const std::string& weak) {
    if (Text* t = force_text.Get()) t->text = force;
    if (Text* t = weak_text.Get()) t->text = weak;
}

}  // namespace veka
