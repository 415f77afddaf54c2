#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/routines/Routine.h"

namespace veka {

/// Opens the game's pages on the social networks and the web. A network's app link is requested first;
/// when it fails, the network's web page of `default_user` opens in the player's browser.
class SocialNetwork : public Component {
public:
    /// The game's account on the social networks.
    std::string default_user;
    /// Seconds before a page opens.
    float waitingTime = 1.f;
    /// Each network's web page, with "{[User]}" for the account (settings).
    std::string facebookPage, twitterPage, instagramPage, youtubeChannel;
    /// Each network's app link, with "{[User]}" for the account or page id (settings).
    std::string facebookApp, twitterApp, instagramApp;
    /// Seconds an app link may take to answer.
    float requestTimeout = 5.f;

    SocialNetwork() { DisableFrameHooks(); }
    /// The pages, app links and accounts of `data/sharing.json`.
    void UseSettings();

    void LaunchFacebook(const std::string& user);
    void LaunchTwitter(const std::string& user);
    void LaunchInsta(const std::string& user);
    void LaunchYoutube(const std::string& user);
    void LaunchWeb(const std::string& url);
    /// Opens `url` at once.
    void OpenURL(const std::string& url);
    /// Requests the app link `url`; on an error opens `url_error` in the browser. The desktop has no
    /// network apps, so a link that answers opens in the browser.
    void OpenAPPURL(const std::string& url, const std::string& url_error);

private:
    /// After `waitingTime`, the app link of `user`, falling back to the network's page of `default_user`.
    void LaunchNetwork(const char* network, const std::string& user, const std::string& app, const std::string& page);
    void OpenLater(std::string url);
    Routine AppLink(std::string url, std::string url_error);
};

}  // namespace veka
