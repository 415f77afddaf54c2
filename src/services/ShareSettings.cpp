/*
 * Reads the sharing settings and rejects a bad value while parsing, so the error is raised on the
 * node that holds it. The first call to `Current` loads and parses the file, and later calls
 * return the same stored object. `PageOf` has two uses: `Parse` runs it with a sample account to
 * check every page and app link, and callers run it with a real account to get the address to
 * open.
 */
#include "services/ShareSettings.h"

#include <optional>

#include "platform/core/PerEngine.h"
#include "platform/services/SystemBrowser.h"

namespace veka {

namespace {
PerEngine<std::optional<ShareSettings>> current;

constexpr const char* kUser = "{[User]}";

std::string Address(const ContentNode& node) {
    const std::string url = node.String();
    if (!SystemBrowser::IsWebAddress(url)) node.Fail("an http or https address");
    return url;
}

std::string Page(const ContentNode& node) {
    const std::string page = node.String();
    // "account" is a sample that passes `IsAccountName`, so an empty result here can only mean
    // that the filled-in text is not a web address. The placeholder is looked for separately
    // because `PageOf` also accepts a page without one.
    if (page.find(kUser) == std::string::npos || ShareSettings::PageOf(page, "account").empty())
        node.Fail("an http or https address holding {[User]}");
    return page;
}

std::string Account(const ContentNode& node) {
    const std::string user = node.String();
    if (!ShareSettings::IsAccountName(user)) node.Fail("an account name of letters, digits, '.', '_' or '-'");
    return user;
}
}  // namespace

bool ShareSettings::IsAccountName(const std::string& user) {
    if (user.empty() || user.size() > 100) return false;
    for (char c : user)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
              c == '-'))
            return false;
    return true;
}

std::string ShareSettings::PageOf(const std::string& page, const std::string& user) {
    if (!IsAccountName(user)) return "";
    std::string url = page;
    // Replaces every placeholder: with the user "abc", "{[User]}/{[User]}" becomes "abc/{[User]}"
    // and then "abc/abc". An account name holds no braces, so each pass leaves fewer of them and
    // the loop ends.
    for (size_t at; (at = url.find(kUser)) != std::string::npos;) url.replace(at, std::string(kUser).size(), user);
    // The check comes after the replacement, so it judges the address that will really be opened.
    return SystemBrowser::IsWebAddress(url) ? url : "";
}

ShareSettings ShareSettings::Parse(const ContentFile& file) {
    const ContentNode root = file.root();
    ShareSettings s;
    s.webAddress = Address(root["webAddress"]);
    s.defaultUser = Account(root["defaultUser"]);
    s.waitingTime = root.Float("waitingTime", 1.f);
    if (s.waitingTime < 0.f || s.waitingTime > 10.f) root["waitingTime"].Fail("seconds from 0 to 10");
    const ContentNode pages = root["pages"];
    s.facebookPage = Page(pages["facebook"]);
    s.twitterPage = Page(pages["twitter"]);
    s.instagramPage = Page(pages["instagram"]);
    s.youtubeChannel = Page(pages["youtube"]);
    const ContentNode apps = root["appLinks"];
    s.facebookApp = Page(apps["facebook"]);
    s.twitterApp = Page(apps["twitter"]);
    s.instagramApp = Page(apps["instagram"]);
    s.requestTimeout = root.Float("requestTimeout", 5.f);
    // Unlike `waitingTime`, zero is refused here: a page may open without delay, but a request
    // needs some time to answer.
    if (s.requestTimeout <= 0.f || s.requestTimeout > 60.f) root["requestTimeout"].Fail("seconds above 0, up to 60");
    const ContentNode accounts = root["accounts"];
    s.facebookUser = Account(accounts["facebook"]);
    s.twitterUser = Account(accounts["twitter"]);
    s.instagramUser = Account(accounts["instagram"]);
    s.youtubeUser = Account(accounts["youtube"]);
    return s;
}

const ShareSettings& ShareSettings::Current() {
    std::optional<ShareSettings>& s = current.value();
    // The value is stored only once `Parse` has returned, so after an exception the slot stays
    // empty and the next call reads the file again.
    if (!s) s = Parse(ContentFile::Load(kFile));
    return *s;
}

}  // namespace veka
