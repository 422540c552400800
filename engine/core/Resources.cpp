// The resource cache, loaders by type, and object templates.
#include <map>
#include <set>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Resource.h"

namespace engine::Resources {
namespace {

// Keeps one shared resource for each type and path: LoadAs answers from the cache or runs the
// loader registered for that type, and Add stores a ready object under the same kind of key.
// LoadTemplate runs a registered builder on first use and hands out the kept root afterwards.
// UnloadUnusedAssets and Clear drop the roots but leave the builders, so a later call builds anew.
// All functions share the one State behind S(), and loaders and templates must be registered
// before they are asked for.
struct TemplateDef {
  std::function<void(GameObject&)> build;
  Ref<GameObject> root;
};

struct State {
  std::string root = "assets/res";
  std::map<std::type_index, Loader> loaders;
  // The type is part of the key, so one path can be cached once for each type.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Resource>> cache;
  std::map<std::string, TemplateDef> templates;
  std::set<std::string> warned;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

void SetRoot(std::string root) { S().root = std::move(root); }
const std::string& Root() { return S().root; }

std::string FilePath(std::string_view path, std::string_view extension) {
  return S().root + "/" + std::string(path) + std::string(extension);
}

bool IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos)
    return false;
  size_t start = 0;
  while (true) {
    size_t end = path.find('/', start);
    std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Only a whole part of ".." is refused: "a/../b" fails at its second part, while "a..b/c"
    // passes.
    if (part == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

void RegisterLoader(std::type_index type, Loader loader) { S().loaders[type] = std::move(loader); }

std::shared_ptr<Resource> LoadAs(std::type_index type, const std::string& path) {
  State& s = S();
  auto key = std::make_pair(type, path);
  auto it = s.cache.find(key);
  // A null stored through Add is returned here too, without reaching the loader.
  if (it != s.cache.end()) return it->second;
  auto lit = s.loaders.find(type);
  if (lit == s.loaders.end()) {
    Log::Error("no loader for the kind of resource '" + path + "'");
    return nullptr;
  }
  std::shared_ptr<Resource> r = lit->second(path);
  // A failed load is not cached, so the next call runs the loader again.
  if (!r) return nullptr;
  if (r->name.empty()) r->name = path;
  r->path = path;
  if (r->isEmpty && s.warned.insert(path).second) Log::Warning("resource '" + path + "' not found; using an empty one");
  s.cache[key] = r;
  return r;
}

void Add(std::type_index type, const std::string& path, std::shared_ptr<Resource> resource) {
  if (resource && resource->name.empty()) resource->name = path;
  if (resource && resource->path.empty()) resource->path = path;
  S().cache[std::make_pair(type, path)] = std::move(resource);
}

void UnloadUnusedAssets() {
  // A built template holds its meshes, materials and pictures for as long as it is kept: a
  // maze's level or a cake stays built long after its screen is gone.
  for (auto& [path, t] : S().templates) {
    if (t.root) Destroy(t.root.get());
    t.root = nullptr;
  }
  // A resource may hold others (a sprite its picture): what it let go of is looked at again,
  // until a sweep drops nothing.
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (auto it = S().cache.begin(); it != S().cache.end();) {
      // A count of 1 means that only the cache still holds the resource. A picture passed over at
      // 2 falls to 1 when its sprite is erased, and the next sweep takes it.
      if (it->second.use_count() == 1) {
        it = S().cache.erase(it);
        dropped = true;
      } else {
        ++it;
      }
    }
  }
}

int cachedCount() { return static_cast<int>(S().cache.size()); }

bool IsCached(std::type_index type, const std::string& path) { return S().cache.count(std::make_pair(type, path)) > 0; }

void RegisterTemplate(const std::string& path, std::function<void(GameObject& root)> build) {
  // Registering a path again also forgets the built root, so the next LoadTemplate uses the new
  // builder.
  S().templates[path] = TemplateDef{std::move(build), nullptr};
}

GameObject* LoadTemplate(const std::string& path) {
  auto it = S().templates.find(path);
  if (it == S().templates.end()) {
    if (S().warned.insert("template:" + path).second) Log::Warning("template '" + path + "' not found");
    return nullptr;
  }
  if (!it->second.root) {
    Engine& e = Engine::Get();
    // Put back after the build, so a builder that loads another template carries on with its own
    // construction scene.
    Scene* previous = e.constructionScene_;
    e.constructionScene_ = e.templates_.get();
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name; "a/b" gives "b".
    GameObject* root = CreateObject(path.substr(path.find_last_of('/') + 1));
    it->second.build(*root);
    e.constructionScene_ = previous;
    it->second.root = root;
  }
  return it->second.root.get();
}

void Clear() {
  S().cache.clear();
  S().warned.clear();
  for (auto& [k, t] : S().templates) t.root = nullptr;
}

}  // namespace engine::Resources
