#pragma once
#include <string>

namespace veka {

/// One HTTP or HTTPS GET (libcurl), advanced by `Poll()` on the main loop without blocking. Only web
/// addresses are requested, redirects stay on http and https, the transfer ends by `timeoutSeconds`, and
/// at most `kMaxText` bytes of the answer are kept. An answer of status 400 or more is an error.
class WebRequest {
public:
    static constexpr size_t kMaxText = 64 * 1024;

    WebRequest(const std::string& url, float timeoutSeconds);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    /// Advances the transfer; true once it has ended (at once for an address that is not a web address).
    bool Poll();
    bool isDone() const { return done_; }
    /// Why the request failed; empty after a success.
    const std::string& error() const { return error_; }
    /// The answer's text (its first `kMaxText` bytes).
    const std::string& text() const { return text_; }

private:
    static size_t Write(char* data, size_t size, size_t count, void* self);
    void Finish(const std::string& error);

    /// The loaded library's functions (null until a request is made).
    const void* curl_ = nullptr;
    void* multi_ = nullptr;
    void* easy_ = nullptr;
    std::string text_;
    std::string error_;
    char curlError_[256] = {};
    bool done_ = false;
};

}  // namespace veka
