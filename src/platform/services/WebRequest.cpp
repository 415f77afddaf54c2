#include "platform/services/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "platform/services/SystemBrowser.h"

namespace veka {

namespace {
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

WebRequest::WebRequest(const std::string& url, float timeoutSeconds) {
    if (!SystemBrowser::IsWebAddress(url)) {
        Finish("not a web address: " + url);
        return;
    }
    GlobalInit();
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    easy_ = easy;
    multi_ = multi;
    if (!easy || !multi) {
        Finish("no web client");
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(std::max(0.001f, timeoutSeconds) * 1000.f));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    // The machine itself is never reached through a proxy.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, curlError_);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "veka");
    curl_multi_add_handle(multi, easy);
}

WebRequest::~WebRequest() {
    if (multi_ && easy_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy_));
    if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

size_t WebRequest::Write(char* data, size_t size, size_t count, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    const size_t n = size * count;
    // The rest of a long answer is read and dropped.
    const size_t room = kMaxText - std::min(kMaxText, request->text_.size());
    request->text_.append(data, std::min(n, room));
    return n;
}

void WebRequest::Finish(const std::string& error) {
    error_ = error;
    done_ = true;
}

bool WebRequest::Poll() {
    if (done_) return true;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
        Finish("web client failure");
        return true;
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        const CURLcode rc = message->data.result;
        if (rc == CURLE_OK) Finish("");
        else Finish(curlError_[0] ? std::string(curlError_) : std::string(curl_easy_strerror(rc)));
    }
    return done_;
}

}  // namespace veka
