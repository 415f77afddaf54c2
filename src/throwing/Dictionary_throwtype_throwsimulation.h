#pragma once
#include "common/TournamentTypes.h"
#include "persistence/SerializableDictionary.h"
#include "platform/core/Ref.h"
#include "throwing/ThrowSimulation.h"

namespace veka {

/// A projectile's trajectory simulations by throw type (`NONE` is never a key).
class Dictionary_throwtype_throwsimulation : public SerializableDictionary<ThrowType, Ref<ThrowSimulation>> {
public:
    using SerializableDictionary::SerializableDictionary;
};

}  // namespace veka
