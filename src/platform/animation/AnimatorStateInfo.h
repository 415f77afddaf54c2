#pragma once
#include <string>

namespace veka {

/// What a layer of an animator is playing.
struct AnimatorStateInfo {
    const std::string* stateName = nullptr;
    const std::string* layerName = nullptr;
    /// Elapsed state time in clip lengths: the integer part counts completed loops.
    float normalizedTime = 0.f;
    /// Clip length in seconds.
    float length = 0.f;
    float speed = 1.f;
    bool loop = false;

    /// True for the state's name or its "Layer.State" path.
    bool IsName(const std::string& name) const {
        if (!stateName) return false;
        if (name == *stateName) return true;
        return layerName && name.size() == layerName->size() + 1 + stateName->size() &&
               name.compare(0, layerName->size(), *layerName) == 0 && name[layerName->size()] == '.' &&
               name.compare(layerName->size() + 1, std::string::npos, *stateName) == 0;
    }
    const std::string& name() const {
        static const std::string none;
        return stateName ? *stateName : none;
    }
};

}  // namespace veka
