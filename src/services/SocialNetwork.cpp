/*
 * Opens social pages after a delay, trying a network's app link before its web page. `UseSettings`
 * has to fill the addresses first, because with empty ones the launches only log warnings.
 * `LaunchNetwork` builds both addresses up front, waits `waitingTime`, then starts the `AppLink`
 * routine, which requests the link and picks the one to open. YouTube and plain web addresses have
 * no app link and go straight through `OpenLater`.
 */
#include "services/SocialNetwork.h"

#include "platform/services/Log.h"
#include "platform/services/SystemBrowser.h"
#include "platform/services/WebRequest.h"
#include "services/ShareSettings.h"

namespace veka {

namespace {
// Enough of an answer to tell what came back, without a whole page in the log.
constexpr size_t kLoggedText = 200;

/// The answer's start on one line: a server's text cannot forge log lines.
std::string OneLine(const std::string& text) {
    std::string line = text.substr(0, kLoggedText);
    // The cast keeps bytes from 0x80 up, such as those of accented UTF-8 letters, from comparing
    // as negative and being blanked where `char` is signed.
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return line;
}
}  // namespace

void SocialNetwork::UseSettings() {
    const ShareSettings& s = ShareSettings::Current();
    default_user = s.defaultUser;
    waitingTime = s.waitingTime;
    facebookPage = s.facebookPage;
    twitterPage = s.twitterPage;
    instagramPage = s.instagramPage;
    youtubeChannel = s.youtubeChannel;
    facebookApp = s.facebookApp;
    twitterApp = s.twitterApp;
    instagramApp = s.instagramApp;
    requestTimeout = s.requestTimeout;
}

void SocialNetwork::OpenURL(const std::string& url) { SystemBrowser::Open(url); }

void SocialNetwork::OpenLater(std::string url) {
    // An empty address means that none could be built, so callers may pass the result of `PageOf`
    // unchecked.
    if (url.empty()) return;
    // The delayed call holds a `Ref` and tests it, since the component may be gone by the time the
    // wait is over.
    Ref<SocialNetwork> self(this);
    Invoke([self, url] {
        if (self) self->OpenURL(url);
    }, waitingTime);
}

void SocialNetwork::OpenAPPURL(const std::string& url, const std::string& url_error) {
    StartRoutine(AppLink(url, url_error));
}

// The strings are taken by value so that the routine owns them: it resumes over later frames, when
// the caller's strings may no longer exist.
Routine SocialNetwork::AppLink(std::string url, std::string url_error) {
    WebRequest request(url, requestTimeout);
    // `request` lives in the routine's own frame, so the reference captured here stays valid while
    // the routine is suspended.
    co_await WaitUntil([&request] { return request.Poll(); });
    if (!request.error().empty()) {
        Log::Info("WWW Error: " + request.error() + " Opening navigator...");
        if (!url_error.empty()) OpenURL(url_error);
        co_return;
    }
    Log::Info("Sucess!: " + OneLine(request.text()));
    OpenURL(url);
}

void SocialNetwork::LaunchNetwork(const char* network, const std::string& user, const std::string& app,
                                  const std::string& page) {
    // The fallback uses `default_user` and not `user`, because an app link may take a page id that
    // does not fit the web page's address.
    const std::string fallback = ShareSettings::PageOf(page, default_user);
    if (fallback.empty()) Log::Warning(std::string("Social: no web page of ") + network + " for " + default_user);
    const std::string link = ShareSettings::PageOf(app, user);
    // Without an app link there is nothing to request, so the web page opens directly after the
    // same delay.
    if (link.empty()) {
        Log::Warning(std::string("Social: no app link of ") + network + " for " + user);
        OpenLater(fallback);
        return;
    }
    Ref<SocialNetwork> self(this);
    Invoke([self, link, fallback] {
        if (self) self->OpenAPPURL(link, fallback);
    }, waitingTime);
}

void SocialNetwork::LaunchFacebook(const std::string& user) { LaunchNetwork("Facebook", user, facebookApp, facebookPage); }
void SocialNetwork::LaunchTwitter(const std::string& user) { LaunchNetwork("Twitter", user, twitterApp, twitterPage); }
void SocialNetwork::LaunchInsta(const std::string& user) { LaunchNetwork("Instagram", user, instagramApp, instagramPage); }

void SocialNetwork::LaunchYoutube(const std::string& user) {
    const std::string url = ShareSettings::PageOf(youtubeChannel, user);
    if (url.empty()) Log::Warning("Social: no YouTube channel page for " + user);
    OpenLater(url);
}

void SocialNetwork::LaunchWeb(const std::string& url) {
    // This address comes from the caller and not from the checked settings, so it is tested before
    // anything is scheduled.
    if (!SystemBrowser::IsWebAddress(url)) {
        Log::Warning("Social: not a web address, not opened: " + url);
        return;
    }
    OpenLater(url);
}

}  // namespace veka
