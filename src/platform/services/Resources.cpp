/*
 * Maps a type and a path to a shared object, calling the loader registered for that type only on a
 * cache miss. The typed templates in the header erase the type on the way in and cast back on the
 * way out, so the `type_index` in the key is what keeps that cast correct. A type's loader must be
 * set before its first `Load`, or the result is null.
 */
#include "platform/services/Resources.h"

#include <filesystem>

#include "platform/services/StoragePaths.h"

namespace veka {

namespace {
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Cache() {
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    return cache;
}
}  // namespace

std::map<std::type_index, Resources::ErasedLoader>& Resources::Loaders() {
    static std::map<std::type_index, ErasedLoader> loaders;
    return loaders;
}

std::optional<std::string> Resources::Resolve(const std::string& path, const std::vector<std::string>& extensions) {
    // Paths are the game's own names; refuse anything that would leave the assets folder.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) return std::nullopt;
    // The order of `extensions` is the priority: the first regular file found wins.
    std::error_code ec;
    for (const auto& ext : extensions) {
        std::string file = StoragePaths::AssetsPath(path + ext);
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, const std::string& path) {
    auto& cache = Cache();
    auto key = std::make_pair(type, path);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto loader = Loaders().find(type);
    if (loader == Loaders().end()) return nullptr;
    auto resource = loader->second(path);
    // Failures are not cached, so a later `Load` of the same path calls the loader again.
    if (resource) cache.emplace(std::move(key), resource);
    return resource;
}

size_t Resources::UnloadUnusedAssets() {
    size_t released = 0;
    auto& cache = Cache();
    for (auto it = cache.begin(); it != cache.end();) {
        // A count of one means the cache holds the only reference.
        if (it->second.use_count() == 1) {
            it = cache.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

size_t Resources::cachedCount() { return Cache().size(); }

// Holders keep their objects alive, but the next `Load` makes a new one. Loaders stay registered.
void Resources::ClearAll() { Cache().clear(); }

}  // namespace veka
