/*
 * Keeps one live manager per engine and raises a level's link, quietly passing over levels with no
 * entry or an empty reference.
 */
#include "services/DeepLinkManager.h"

#include "platform/core/GameObject.h"
#include "services/DeepLink.h"

namespace veka {

void DeepLinkManager::Awake() {
    if (DeepLinkManager* other = Instance(); other && other != this) {
        Destroy(this);
        return;
    }
    instance_ = Ref<DeepLinkManager>(this);
}

void DeepLinkManager::CallDeepLink(Level level) {
    if (const Ref<DeepLink>* link = _deepLinks.Find(level); link && *link) (*link)->CallLink();
}

}  // namespace veka
