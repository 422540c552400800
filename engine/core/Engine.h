// The engine context and its frame loop. One frame:
//   input and window events -> time advances (delta capped) -> zero or more fixed steps of 0.02 s
//   (fixed update, physics step and its callbacks) -> starts due -> pointer events -> update ->
//   timed routines and delayed calls that are due -> asynchronous scene operations advance ->
//   late update -> render -> deferred destroys and unloads -> end of step (core/Step.h: the
//   settings store commits what the frame saved).
// Other engine layers plug into the loop through hooks and keep their state as services, so a
// test can make a fresh engine, step frames by hand and throw it away.
#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/Object.h"
#include "core/Scene.h"
#include "core/Time.h"

namespace engine {

struct EngineConfig {
  uint32_t seed = 1;
  /// Frame delta cap for game time, seconds.
  float maximumDeltaTime = 1.0f / 3.0f;
};

enum class Hook {
  Input,        ///< start of the frame, after the runner has queued its events
  FixedStep,    ///< after fixed update, once per fixed step (physics)
  PointerEvents,///< after starts, before update (the event system)
  Render,       ///< after late update
  EndOfFrame,   ///< after rendering, before destroys (overlays, recorders)
};

class Engine {
 public:
  /// Makes the engine (one at a time). Any previous engine is destroyed first.
  static Engine& Create(const EngineConfig& config = {});
  static void Destroy();
  static Engine& Get();
  static bool Exists();

  explicit Engine(const EngineConfig& config);
  ~Engine();

  /// Runs one frame whose real length is `realDelta` seconds.
  void Frame(float realDelta);
  /// Runs frames of a fixed delta (the headless runner's step).
  void RunFrames(int count, float delta = 1.0f / 60.0f);

  int AddHook(Hook hook, std::function<void()> fn);
  void RemoveHook(int id);

  /// A per-engine service of type T, made on first use (T must be default-constructible).
  template <class T> T& Service() {
    auto it = services_.find(std::type_index(typeid(T)));
    if (it == services_.end()) {
      auto p = std::make_shared<T>();
      services_.emplace(std::type_index(typeid(T)), p);
      serviceOrder_.push_back(p);
      return *p;
    }
    return *std::static_pointer_cast<T>(it->second);
  }
  template <class T> void SetService(std::shared_ptr<T> s) {
    services_[std::type_index(typeid(T))] = s;
    serviceOrder_.push_back(s);
  }
  template <class T> T* FindService() {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Application state.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  /// Asks the runner to end the app after this frame (runs OnApplicationQuit first).
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  /// Tells every component the app is quitting (once).
  void NotifyQuit();

  // Used by the object model.
  Scene* constructionScene() const { return constructionScene_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend struct EngineAccess;
  friend GameObject* CreateObject(std::string, Transform*);
  friend GameObject* Instantiate(const GameObject&, Transform*, bool);
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  friend void DontDestroyOnLoad(GameObject*);
  friend std::vector<GameObject*> AllObjects(bool);

  struct HookEntry {
    int id;
    Hook hook;
    std::function<void()> fn;
  };

 public:
  // ---- internals shared with the scene manager and the object model (not for game code) ----
  struct SceneDef {
    std::string name, path;
    std::vector<SceneStage> stages;
  };
  void RegisterComponent(Component* c);
  void RefreshActivation(GameObject* root);
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void WakeScene(Scene& scene);
  void RunHooks(Hook hook);
  void RunStarts();
  void RunRoutines();
  void AdvanceSceneOps();
  void FlushDestroys();
  void StopRoutines(Component* c);
  void RemoveFromScene(GameObject* go);

  EngineConfig config_;
  std::vector<Component*> components_;  // creation order; nulls are compacted at frame end
  std::vector<Component*> pendingStarts_;
  std::vector<Ref<GameObject>> pendingDestroyObjects_;
  std::vector<Ref<Component>> pendingDestroyComponents_;
  std::vector<std::unique_ptr<Scene>> scenes_;  // loaded and loading, load order
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> templates_;           // holds template roots; never loaded
  Scene* activeScene_ = nullptr;
  Scene* constructionScene_ = nullptr;
  std::vector<SceneDef> sceneDefs_;
  std::vector<std::shared_ptr<AsyncOperation>> sceneOps_;
  Event<Scene&> sceneLoaded_, sceneUnloaded_;
  int nextSceneHandle_ = 1;
  std::vector<std::shared_ptr<HookEntry>> hooks_;
  std::vector<std::shared_ptr<HookEntry>> hookRun_;  // the hooks being run, capacity kept
  // Room kept from call to call, so that showing and hiding objects and running delayed calls
  // cost no allocation once it has grown. Showing or hiding may nest (an OnEnable that hides
  // another object): each depth has room of its own.
  struct ActivationScratch {
    std::vector<GameObject*> order, stack;
    std::vector<Ref<Component>> comps;
  };
  std::vector<std::unique_ptr<ActivationScratch>> activationScratch_;
  size_t activationDepth_ = 0;
  std::vector<Component::PendingInvoke> dueInvokes_;
  struct DestroyScratch {
    std::vector<GameObject*> order, stack;
    std::vector<std::shared_ptr<Component>> comps;
  };
  DestroyScratch destroyScratch_;
  bool destroying_ = false;  // destroyScratch_ is in use
  static constexpr size_t kDestroyRoom = 64;
  std::vector<Ref<GameObject>> flushObjects_;
  std::vector<Ref<Component>> flushComponents_;
  int nextHookId_ = 1;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  std::vector<std::shared_ptr<void>> serviceOrder_;
  RoutineId nextRoutineId_ = 1;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool quitNotified_ = false;
  bool inFixedStep_ = false;

  // Time.
  double time_ = 0, fixedTime_ = 0, realtime_ = 0, fixedAccumulator_ = 0;
  float delta_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
  long long frameCount_ = 0;
};

/// What the app and the runners call for application-wide actions.
namespace Application {
void Quit();
bool isPaused();
}  // namespace Application

}  // namespace engine
