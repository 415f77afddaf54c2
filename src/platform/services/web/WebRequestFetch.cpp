// WebRequest in the browser build (instead of WebRequest.cpp): the page's own fetch, polled by the main
// loop; the same checks on the address, the same timeout and the same cap on the answer.
#include <emscripten.h>

#include <algorithm>

#include "platform/services/SystemBrowser.h"
#include "platform/services/WebRequest.h"

// Starts the fetch and returns its number at once; the result gathers in an entry of a table on
// Module. Numbers begin at 1, so a null easy_ can stand for no request.
EM_JS(int, veka_fetch_start, (const char* url, int timeoutMs), {
    var all = Module["vekaFetches"] || (Module["vekaFetches"] = {next : 1});
    var id = all.next++;
    var entry = all[id] = {done : false, error : "", text : ""};
    var control = new AbortController();
    var timer = setTimeout(function() { control.abort(); }, timeoutMs);
    fetch(UTF8ToString(url), {signal : control.signal, redirect : "follow", credentials : "omit"})
        .then(function(r) {
            // fetch resolves normally for HTTP error statuses; throwing turns them into failures,
            // as on the desktop.
            if (r.status >= 400) throw new Error("HTTP status " + r.status);
            return r.text();
        })
        .then(function(t) { entry.text = t; }, function(e) { entry.error = String(e && e.message || e) || "failed"; })
        .then(function() {
            // Stopped only after the body has been read or has failed, so the time limit covers
            // the whole answer and not just its headers.
            clearTimeout(timer);
            entry.done = true;
        });
    return id;
});

// 0 while running, 1 done, 2 failed.
EM_JS(int, veka_fetch_state, (int id), {
    var e = Module["vekaFetches"][id];
    return !e ? 2 : !e.done ? 0 : e.error ? 2 : 1;
});

// Counts UTF-8 bytes, without the closing zero, since a JavaScript string's own length is in
// UTF-16 units.
EM_JS(int, veka_fetch_length, (int id, int error), {
    var e = Module["vekaFetches"][id];
    return e ? lengthBytesUTF8(error ? e.error : e.text) : 0;
});

EM_JS(void, veka_fetch_copy, (int id, int error, char* to, int room), {
    var e = Module["vekaFetches"][id];
    if (e) stringToUTF8(error ? e.error : e.text, to, room);
});

// The fetch itself is not stopped. Its callbacks hold the entry directly, so a late ending writes
// to an object no longer in the table.
EM_JS(void, veka_fetch_forget, (int id), { delete Module["vekaFetches"][id]; });

namespace veka {

namespace {
std::string Take(int id, bool error, size_t most) {
    const size_t n = std::min(size_t(veka_fetch_length(id, error)), most);
    // One byte more than the text, for the zero that stringToUTF8 writes within the room it is
    // given; the resize below removes it.
    std::string out(n + 1, '\0');
    veka_fetch_copy(id, error, out.data(), int(out.size()));
    out.resize(n);
    return out;
}
// The request's number is kept where the desktop keeps its transfer handle.
int Id(void* handle) { return int(reinterpret_cast<intptr_t>(handle)); }
}  // namespace

WebRequest::WebRequest(const std::string& url, float timeoutSeconds) {
    if (!SystemBrowser::IsWebAddress(url)) {
        Finish("not a web address: " + url);
        return;
    }
    easy_ = reinterpret_cast<void*>(intptr_t(veka_fetch_start(url.c_str(), int(std::max(0.001f, timeoutSeconds) * 1000.f))));
}

WebRequest::~WebRequest() {
    if (easy_) veka_fetch_forget(Id(easy_));
}

size_t WebRequest::Write(char*, size_t size, size_t count, void*) { return size * count; }

void WebRequest::Finish(const std::string& error) {
    error_ = error;
    done_ = true;
}

// The answer is copied over in one go when the fetch has ended, so text() stays empty until then.
// An address refused in the constructor returns at the first line, before its null handle is used.
bool WebRequest::Poll() {
    if (done_) return true;
    const int state = veka_fetch_state(Id(easy_));
    if (state == 1) {
        text_ = Take(Id(easy_), false, kMaxText);
        Finish("");
    } else if (state == 2) {
        Finish(Take(Id(easy_), true, 1024));
    }
    return done_;
}

}  // namespace veka
