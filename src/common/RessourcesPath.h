#pragma once
#include <cstdint>
#include <string>

namespace veka {

/// Folders of the character pictures and ending videos.
struct RessourcesPath {
    std::string profilePictureRoot;
    std::string endingVideoRoot;
    std::string profilePictureDojo;
    std::string profilePictureBig;
    std::string profilePictureParchemin;
    std::string profilePictureRank;
    std::string profilePictureMiniRank;
    std::string profilePictureProvocation;
    std::string profilePictureStrength;
    std::string profilePictureWeak;
    std::string profilePicturePodium;

    /// Root + kind folder (nothing inserted between them) + "/" + id.
    std::string PicturePath(const std::string& kindFolder, uint32_t id) const {
        return profilePictureRoot + kindFolder + "/" + std::to_string(id);
    }
    std::string EndingVideoPath(uint32_t id) const { return endingVideoRoot + "/" + std::to_string(id); }
};

}  // namespace veka
