/*
 * Runs one GET through libcurl's multi interface, with the library loaded at run time. The
 * constructor checks the address, obtains the function table and queues the transfer; each Poll
 * then moves it forward, and libcurl hands the answer to Write during that call. Finish records
 * the outcome, whether the request failed in the constructor or ended in Poll. The destructor
 * releases whatever handles were made.
 */
#include "platform/services/WebRequest.h"

// Calls go through the table below, not through the header's type-checking macros.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <mutex>

#include "platform/services/Log.h"
#include "platform/services/SystemBrowser.h"

namespace veka {

namespace {
/// libcurl, loaded with the first request: the game starts without its TLS and protocol libraries.
struct Curl {
    // decltype takes the signatures from the header without linking to the library. Each field
    // must bear the exact name of its function, because VEKA_BIND uses that name for the lookup.
    decltype(&::curl_global_init) curl_global_init;
    decltype(&::curl_easy_init) curl_easy_init;
    decltype(&::curl_easy_setopt) curl_easy_setopt;
    decltype(&::curl_easy_cleanup) curl_easy_cleanup;
    decltype(&::curl_easy_strerror) curl_easy_strerror;
    decltype(&::curl_multi_init) curl_multi_init;
    decltype(&::curl_multi_add_handle) curl_multi_add_handle;
    decltype(&::curl_multi_remove_handle) curl_multi_remove_handle;
    decltype(&::curl_multi_perform) curl_multi_perform;
    decltype(&::curl_multi_info_read) curl_multi_info_read;
    decltype(&::curl_multi_cleanup) curl_multi_cleanup;
};

/// The loaded library, or null (and one log line) when it cannot be had.
const Curl* TheCurl() {
    static Curl curl;
    // Runs once per process. A failure is remembered as well, so later requests neither try again
    // nor repeat the warning.
    static const bool loaded = [] {
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        bool ok = lib != nullptr;
        auto bind = [&](auto& fn, const char* name) {
            // After the first miss no further lookup is made, so dlerror below still tells of that
            // miss.
            fn = ok ? reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name)) : nullptr;
            ok = ok && fn;
        };
#define VEKA_BIND(name) bind(curl.name, #name)
        VEKA_BIND(curl_global_init);
        VEKA_BIND(curl_easy_init);
        VEKA_BIND(curl_easy_setopt);
        VEKA_BIND(curl_easy_cleanup);
        VEKA_BIND(curl_easy_strerror);
        VEKA_BIND(curl_multi_init);
        VEKA_BIND(curl_multi_add_handle);
        VEKA_BIND(curl_multi_remove_handle);
        VEKA_BIND(curl_multi_perform);
        VEKA_BIND(curl_multi_info_read);
        VEKA_BIND(curl_multi_cleanup);
#undef VEKA_BIND
        if (!ok) {
            const char* why = dlerror();
            Log::Warning(std::string("Web requests are unavailable: ") + (why ? why : "libcurl.so.4 is incomplete"));
            return false;
        }
        curl.curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    return loaded ? &curl : nullptr;
}
}  // namespace

WebRequest::WebRequest(const std::string& url, float timeoutSeconds) {
    if (!SystemBrowser::IsWebAddress(url)) {
        Finish("not a web address: " + url);
        return;
    }
    const Curl* c = TheCurl();
    if (!c) {
        Finish("no web client");
        return;
    }
    // Set before the handles are made, so the destructor can release one of them when the other
    // could not be created.
    curl_ = c;
    CURL* easy = c->curl_easy_init();
    CURLM* multi = c->curl_multi_init();
    easy_ = easy;
    multi_ = multi;
    if (!easy || !multi) {
        Finish("no web client");
        return;
    }
    c->curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    c->curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    c->curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    c->curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    c->curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // 2.5 seconds becomes 2500. The floor of one millisecond matters because libcurl takes 0 as no
    // time limit.
    c->curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(std::max(0.001f, timeoutSeconds) * 1000.f));
    // Keeps libcurl from using signals for its timeouts, which does not go well with several
    // threads.
    c->curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    c->curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    // The machine itself is never reached through a proxy.
    c->curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    c->curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::Write);
    // libcurl keeps this pointer and the error buffer's, so the object must stay at its address
    // for the whole transfer.
    c->curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    c->curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, curlError_);
    c->curl_easy_setopt(easy, CURLOPT_USERAGENT, "veka");
    c->curl_multi_add_handle(multi, easy);
}

WebRequest::~WebRequest() {
    const auto* c = static_cast<const Curl*>(curl_);
    if (!c) return;
    // libcurl wants this order: detach the easy handle, clean it up, then the multi handle. It
    // also ends a transfer still under way.
    if (multi_ && easy_) c->curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy_));
    if (easy_) c->curl_easy_cleanup(static_cast<CURL*>(easy_));
    if (multi_) c->curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

size_t WebRequest::Write(char* data, size_t size, size_t count, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    const size_t n = size * count;
    // The rest of a long answer is read and dropped.
    const size_t room = kMaxText - std::min(kMaxText, request->text_.size());
    // With 65000 bytes held and 1000 arriving, 536 are kept. The full 1000 is still returned,
    // because a smaller count would make libcurl abort the transfer.
    request->text_.append(data, std::min(n, room));
    return n;
}

void WebRequest::Finish(const std::string& error) {
    error_ = error;
    done_ = true;
}

bool WebRequest::Poll() {
    // Also covers requests that failed in the constructor, whose handles may be null.
    if (done_) return true;
    const auto* c = static_cast<const Curl*>(curl_);
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    if (c->curl_multi_perform(multi, &running) != CURLM_OK) {
        Finish("web client failure");
        return true;
    }
    int left = 0;
    while (CURLMsg* message = c->curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        const CURLcode rc = message->data.result;
        // The error buffer usually says more than the general text for the code, which serves when
        // the buffer is empty.
        if (rc == CURLE_OK) Finish("");
        else Finish(curlError_[0] ? std::string(curlError_) : std::string(c->curl_easy_strerror(rc)));
    }
    return done_;
}

}  // namespace veka
