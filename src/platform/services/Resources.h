#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace veka {

/// Resources by path: pictures, sounds and videos under `assets/`, named without extension
/// ("Sprites/Dojo/3"). Each kind has a loader (set by its backend) and a shared cache.
class Resources {
public:
    /// The file for `path` under `assets/` with the first extension that exists.
    static std::optional<std::string> Resolve(const std::string& path, const std::vector<std::string>& extensions);

    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& path)>;

    template <class T>
    static void SetLoader(Loader<T> loader) {
        Loaders()[std::type_index(typeid(T))] = [loader](const std::string& path) -> std::shared_ptr<void> {
            return loader(path);
        };
    }

    /// The cached resource, or a new one from the kind's loader; null when nothing can be loaded.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), path));
    }

    /// Releases the cached resources nobody holds; returns how many went.
    static size_t UnloadUnusedAssets();
    static size_t cachedCount();
    static void ClearAll();

private:
    using ErasedLoader = std::function<std::shared_ptr<void>(const std::string&)>;
    static std::map<std::type_index, ErasedLoader>& Loaders();
    static std::shared_ptr<void> LoadErased(std::type_index type, const std::string& path);
};

}  // namespace veka
