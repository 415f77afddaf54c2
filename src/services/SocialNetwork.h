#pragma once
#include <string>

#include "platform/core/Component.h"

namespace veka {

/// Opens the game's pages on the social networks and the web in the player's browser. The desktop has no
/// network apps, so the app link of each network falls back to its web page of `default_user`.
class SocialNetwork : public Component {
public:
    /// The game's account on the social networks.
    std::string default_user;
    /// Seconds before a page opens.
    float waitingTime = 1.f;
    /// Each network's web page, with "{[User]}" for the account (settings).
    std::string facebookPage, twitterPage, instagramPage, youtubeChannel;

    SocialNetwork() { DisableFrameHooks(); }
    /// The pages and accounts of `data/sharing.json`.
    void UseSettings();

    void LaunchFacebook(const std::string& user);
    void LaunchTwitter(const std::string& user);
    void LaunchInsta(const std::string& user);
    void LaunchYoutube(const std::string& user);
    void LaunchWeb(const std::string& url);
    /// Opens `url` at once.
    void OpenURL(const std::string& url);

private:
    /// After `waitingTime`, the network's page of `default_user` (the app link of `user` has no app here).
    void LaunchNetwork(const char* network, const std::string& user, const std::string& page);
    void OpenLater(std::string url);
};

}  // namespace veka
