#pragma once
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace veka {

/// A bad content file: the message names the file, the place inside it and what was expected.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A read-only view of one JSON value of a content file, that knows where it is.
class ContentNode {
public:
    ContentNode(const nlohmann::json* value, std::string file, std::string path)
        : value_(value), file_(std::move(file)), path_(std::move(path)) {}

    const std::string& file() const { return file_; }
    const std::string& path() const { return path_.empty() ? Root() : path_; }
    const nlohmann::json& json() const { return *value_; }

    bool Has(const std::string& key) const { return value_->is_object() && value_->contains(key); }
    ContentNode operator[](const std::string& key) const;
    ContentNode operator[](size_t index) const;
    size_t size() const;
    std::vector<ContentNode> Items() const;

    int Int() const;
    int Int(int min, int max) const;
    uint32_t UInt() const;
    float Float() const;
    bool Bool() const;
    std::string String() const;
    /// The index of the text among `names` (enumerator names, letter for letter).
    int Enum(const std::vector<std::string>& names) const;

    // Optional members: the default when absent, an error when present with the wrong type.
    int Int(const std::string& key, int fallback) const { return Has(key) ? (*this)[key].Int() : fallback; }
    float Float(const std::string& key, float fallback) const { return Has(key) ? (*this)[key].Float() : fallback; }
    bool Bool(const std::string& key, bool fallback) const { return Has(key) ? (*this)[key].Bool() : fallback; }
    std::string String(const std::string& key, const std::string& fallback) const {
        return Has(key) ? (*this)[key].String() : fallback;
    }

    [[noreturn]] void Fail(const std::string& expected) const;
    /// A value of the file quoted in a message: at most `kQuotedBytes` of it.
    static std::string Quote(const std::string& text);
    static constexpr size_t kQuotedBytes = 48;

private:
    static const std::string& Root() {
        static const std::string root = "/";
        return root;
    }
    const nlohmann::json* value_;
    std::string file_;
    std::string path_;
};

/// A parsed content file under `data/`.
class ContentFile {
public:
    /// Reads `data/<relative>`; throws `ContentError` when it is missing or not valid JSON.
    static ContentFile Load(const std::string& relative);
    static ContentFile Parse(const std::string& text, const std::string& name);
    /// Deepest nesting of objects and arrays a file may hold.
    static constexpr int kMaxDepth = 32;

    ContentNode root() const { return ContentNode(&doc_, name_, ""); }
    const std::string& name() const { return name_; }

private:
    nlohmann::json doc_;
    std::string name_;
};

}  // namespace veka
