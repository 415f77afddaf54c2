#pragma once
#include <string>

#include "persistence/SerializableDictionary.h"
#include "platform/core/Ref.h"
#include "throwing/Impact.h"

namespace veka {

/// Surface reactions by the tag of the struck object.
class Dictionary_string_impact : public SerializableDictionary<std::string, Ref<Impact>> {
public:
    using SerializableDictionary::SerializableDictionary;
};

}  // namespace veka
