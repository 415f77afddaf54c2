#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace veka {

class Image;
class MultiPage;
class Text;

/// The selected character's details: picture, name, age, a paged description, strength and weakness.
struct CellDescription {
    Ref<Image> profile_image;
    Ref<Text> name_text;
    Ref<Text> age_text;
    Ref<MultiPage> description_text;
    Ref<Image> force_image;
    Ref<Image> weak_image;
    /// The names of the strength and the weakness.
    Ref<Text> force_text;
    Ref<Text> weak_text;
    /// Raised before the picture, and before the texts, change (for the scene's transitions).
    Event<> onChangeProfile;
    Event<> onChangeDescription;

    void SetProfile(const std::string& picture);
    /// Name and age as given; the description cut on every "[+]" into pages.
    void SetDescription(const std::string& name, const std::string& age, const std::string& description,
                        const std::string& force, const std::string& weak);
    void SetForceWeak(const std::string& force, const std::string& weak);
    void SetForceWeakText(const std::string& force, const std::string& weak);
};

}  // namespace veka
