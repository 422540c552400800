// Scenes: registered by name and path ("Scenes/ChoiceDio" and "ChoiceDio" are one scene), built by
// builder stages, loaded additively (synchronously, or asynchronously over several frames with
// held-back activation), unloaded asynchronously, and one of them active.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Event.h"
#include "core/Math.h"

namespace engine {

class GameObject;
class Resource;

/// One loaded (or loading) scene.
class Scene {
 public:
  Scene(std::string name, std::string path, int handle) : name_(std::move(name)), path_(std::move(path)), handle_(handle) {}

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const { return static_cast<int>(roots_.size()); }

  // Render settings owned by the scene; the active scene's are used for drawing.
  std::shared_ptr<Resource> skybox;  ///< a sky material (render layer)
  /// Sky materials the scene may switch `skybox` to at any moment (a carousel's entries): the
  /// renderer gets them ready ahead, so that a switch does not stall a frame.
  std::vector<std::shared_ptr<Resource>> upcomingSkyboxes;
  Color ambientLight{0.45f, 0.45f, 0.5f, 1.0f};

 public:
  // Engine internals (the trailing underscore marks them): game code uses the functions above.
  std::string name_, path_;
  int handle_;
  bool loaded_ = false;
  bool unloadPending_ = false;
  std::vector<std::shared_ptr<GameObject>> roots_;
};

/// The progress of an asynchronous load or unload.
class AsyncOperation {
 public:
  /// 0 … 0.9 while the scene's stages run; stays at 0.9 until activation is allowed; 1 when done.
  float progress = 0;
  bool isDone = false;
  /// When false, a finished load waits at 0.9 without activating.
  bool allowSceneActivation = true;
  /// The scene this operation loads or unloads (nullptr for an unknown name).
  Scene* scene = nullptr;
  /// Called once when the operation completes.
  std::function<void(AsyncOperation&)> completed;

 public:
  // Engine internals.
  bool isUnload_ = false;
  size_t nextStage_ = 0;
  std::string defName_;
};

/// A builder stage: adds objects to the scene. A scene may have several, run one a frame when
/// loading asynchronously, so the progress climbs as the scene's work is done.
using SceneStage = std::function<void(Scene&)>;

namespace SceneManager {

/// Registers a scene under a name and a path (either finds it).
void RegisterScene(std::string name, std::string path, std::vector<SceneStage> stages);
bool IsRegistered(std::string_view nameOrPath);

/// Loads a scene additively now: builds it, wakes its objects, notifies. nullptr if unknown.
Scene* LoadScene(std::string_view nameOrPath);
/// Starts an additive load that runs over the coming frames.
std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view nameOrPath);
/// Unloads the first loaded scene of that name or path at the end of this frame.
std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view nameOrPath);

Scene* GetActiveScene();
bool SetActiveScene(Scene* scene);
/// First loaded scene of that name or path, nullptr if none.
Scene* GetSceneByName(std::string_view nameOrPath);
int sceneCount();
Scene* GetSceneAt(int index);
/// The persistent scene that DontDestroyOnLoad moves objects into.
Scene* PersistentScene();

/// Fired after a scene has loaded and its objects are awake, before their first Start.
Event<Scene&>& sceneLoaded();
Event<Scene&>& sceneUnloaded();

}  // namespace SceneManager

}  // namespace engine
