// Resources loaded by path (pictures, materials, clips, templates). Each kind registers a loader;
// a path that does not resolve yields an empty resource and one warning, never a crash.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class GameObject;

/// Base of every loadable resource.
class Resource {
 public:
  virtual ~Resource() = default;
  std::string name;
  /// The resource path it was loaded or added under ("En/claim"); empty for one made in place.
  std::string path;
  /// True when the path did not resolve and this is the empty stand-in.
  bool isEmpty = false;
};

namespace Resources {

using Loader = std::function<std::shared_ptr<Resource>(const std::string& path)>;

/// Root folder of the asset files (the "res" folder of the asset directory).
void SetRoot(std::string root);
const std::string& Root();
/// True for a relative resource path that stays inside the asset folder: no "..", no leading
/// "/", no backslash or NUL. Loaders refuse any other path.
bool IsSafePath(std::string_view path);
/// Full file path of a resource path with an extension, e.g. ("Sounds/click", ".wav").
std::string FilePath(std::string_view path, std::string_view extension);

void RegisterLoader(std::type_index type, Loader loader);
std::shared_ptr<Resource> LoadAs(std::type_index type, const std::string& path);

/// Loads (once, then from the cache) the resource of type T at path.
template <class T> std::shared_ptr<T> Load(const std::string& path) {
  return std::static_pointer_cast<T>(LoadAs(std::type_index(typeid(T)), path));
}
/// Puts an already made resource into the cache under path (materials defined in code).
void Add(std::type_index type, const std::string& path, std::shared_ptr<Resource> resource);
template <class T> void Add(const std::string& path, std::shared_ptr<T> resource) {
  Add(std::type_index(typeid(T)), path, std::move(resource));
}

/// Drops cached resources that nothing else holds, and the templates built so far (they are
/// built again when next asked for; what only they held goes with the next call after the frame
/// ends, when their objects are gone).
void UnloadUnusedAssets();
int cachedCount();
/// True while the resource of type T at path is in the cache.
bool IsCached(std::type_index type, const std::string& path);
template <class T> bool IsCached(const std::string& path) { return IsCached(std::type_index(typeid(T)), path); }

/// Templates: object trees kept out of every scene. `build` fills the template's root on first
/// use, and again after UnloadUnusedAssets.
void RegisterTemplate(const std::string& path, std::function<void(GameObject& root)> build);
/// The template's root (inactive, in no scene), or nullptr and a warning. Instantiate it at
/// once: the root does not outlive the next UnloadUnusedAssets.
GameObject* LoadTemplate(const std::string& path);

void Clear();

}  // namespace Resources

}  // namespace engine
