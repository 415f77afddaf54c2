#pragma once
#include <string>

#include "platform/services/ContentFile.h"

namespace veka {

/// The game's addresses and accounts on the web (`data/sharing.json`), checked when read.
struct ShareSettings {
    static constexpr const char* kFile = "sharing.json";

    /// Appended to every shared score message.
    std::string webAddress;
    /// The game's account on the social networks.
    std::string defaultUser;
    /// Seconds before a social page opens.
    float waitingTime = 1.f;
    /// Each network's page, with "{[User]}" standing for the account.
    std::string facebookPage, twitterPage, instagramPage, youtubeChannel;
    /// The app link of each network that has an app, with "{[User]}" for the account or page id.
    std::string facebookApp, twitterApp, instagramApp;
    /// Seconds an app link may take to answer.
    float requestTimeout = 5.f;
    /// The accounts the menu controls open.
    std::string facebookUser, twitterUser, instagramUser, youtubeUser;

    /// Reads `data/sharing.json` once per engine; throws `ContentError` for a damaged file or an address
    /// that is not http(s), or an account name that is not plain.
    static const ShareSettings& Current();
    static ShareSettings Parse(const ContentFile& file);
    /// `page` with its account put in; empty when the result is not a web address.
    static std::string PageOf(const std::string& page, const std::string& user);
    /// Letters, digits, '.', '_' and '-': a name that cannot change the address it is put in.
    static bool IsAccountName(const std::string& user);
};

}  // namespace veka
