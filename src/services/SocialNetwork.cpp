/*
 * Builds a social page's address from its template and an account, then opens it in the system
 * browser after `waitingTime` seconds. `UseSettings` copies the templates, default account and
 * delay from the checked sharing settings. The launchers all end in `OpenLater`, which drops an
 * empty address, so a page that cannot be built leaves only a warning in the log.
 */
#include "services/SocialNetwork.h"

#include "platform/services/Log.h"
#include "platform/services/SystemBrowser.h"
#include "services/ShareSettings.h"

namespace veka {

void SocialNetwork::UseSettings() {
    const ShareSettings& s = ShareSettings::Current();
    default_user = s.defaultUser;
    waitingTime = s.waitingTime;
    facebookPage = s.facebookPage;
    twitterPage = s.twitterPage;
    instagramPage = s.instagramPage;
    youtubeChannel = s.youtubeChannel;
}

void SocialNetwork::OpenURL(const std::string& url) { SystemBrowser::Open(url); }

void SocialNetwork::OpenLater(std::string url) {
    if (url.empty()) return;
    // The component may be gone when the delay ends, so the delayed call holds a `Ref` and tests
    // it.
    Ref<SocialNetwork> self(this);
    Invoke([self, url] {
        if (self) self->OpenURL(url);
    }, waitingTime);
}

void SocialNetwork::LaunchNetwork(const char* network, const std::string& user, const std::string& page) {
    Log::Info(std::string("WWW Error: no ") + network + " app for " + user + " Opening navigator...");
    const std::string url = ShareSettings::PageOf(page, default_user);
    // The warning is given here because `OpenLater` ignores an empty address silently.
    if (url.empty()) Log::Warning(std::string("Social: no web page of ") + network + " for " + default_user);
    OpenLater(url);
}

void SocialNetwork::LaunchFacebook(const std::string& user) { LaunchNetwork("Facebook", user, facebookPage); }
void SocialNetwork::LaunchTwitter(const std::string& user) { LaunchNetwork("Twitter", user, twitterPage); }
void SocialNetwork::LaunchInsta(const std::string& user) { LaunchNetwork("Instagram", user, instagramPage); }

void SocialNetwork::LaunchYoutube(const std::string& user) {
    // The caller's account goes into the channel address here, and a name that `IsAccountName`
    // refuses gives an empty one.
    const std::string url = ShareSettings::PageOf(youtubeChannel, user);
    if (url.empty()) Log::Warning("Social: no YouTube channel page for " + user);
    OpenLater(url);
}

void SocialNetwork::LaunchWeb(const std::string& url) {
    // This address comes straight from the caller and has not passed through `PageOf`, so it is
    // checked here.
    if (!SystemBrowser::IsWebAddress(url)) {
        Log::Warning("Social: not a web address, not opened: " + url);
        return;
    }
    OpenLater(url);
}

}  // namespace veka
