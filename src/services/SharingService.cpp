/*
 * Passes this component's message, file name and hidden objects on to the sharing manager's static
 * functions.
 */
#include "services/SharingService.h"

#include "services/SharingServiceManager.h"

namespace veka {

void SharingService::SharingScreenshot() { SharingServiceManager::SharingScreenshot(fileName, message, objectsToHide); }

void SharingService::SharingText() { SharingServiceManager::SharingText(message); }

}  // namespace veka
