// The frame loop, the component lifecycle, deferred destruction and the scene manager.
#include "core/Engine.h"

#include <algorithm>

#include "core/Input.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Resource.h"
#include "core/Step.h"

namespace engine {

namespace {
// Runs the game frame by frame and carries objects, components and scenes through their lives. The
// current engine sits behind one shared pointer, and Get makes an engine when there is none. Frame
// calls the stages in a fixed order and leaves destruction to the end. Handlers may create, hide
// or destroy things while a stage runs, so component loops go by index, destroyed components leave
// a null in the registry, and new requests wait in queues for a later pass. SceneManager,
// Application and Time work on the same engine state.
Engine* g_engine = nullptr;
constexpr int kMaxFixedStepsPerFrame = 17;  // the delta cap (1/3 s) over 0.02 s, rounded up
constexpr int kMaxLifecyclePasses = 16;     // starts or destroys that cause more of themselves
constexpr double kFixedDelta = 0.02;

// Objects in a scene that is still loading are not live, so their components get no Awake until
// the scene is activated.
bool Live(const GameObject* g) { return g->activeInHierarchy() && g->scene() && g->scene()->isLoaded(); }

}  // namespace

// ---- the engine object ----

Engine& Engine::Create(const EngineConfig& config) {
  // The constructor overwrites g_engine, so the previous engine has to go while the pointer still
  // leads to it.
  Destroy();
  g_engine = new Engine(config);
  return *g_engine;
}

void Engine::Destroy() {
  if (!g_engine) return;
  Step::Scope step;  // what OnDestroy handlers save goes in one commit
  Engine* e = g_engine;
  // Scenes go first (their components get OnDisable and OnDestroy), then the services.
  for (auto& s : e->scenes_)
    for (auto& r : std::vector<std::shared_ptr<GameObject>>(s->roots_)) e->DestroyNow(r.get());
  if (e->persistent_)
    for (auto& r : std::vector<std::shared_ptr<GameObject>>(e->persistent_->roots_)) e->DestroyNow(r.get());
  e->scenes_.clear();
  Resources::Clear();
  // g_engine is cleared only after the delete, so a service that calls Get while being destroyed
  // reaches this engine instead of creating another.
  delete e;
  g_engine = nullptr;
}

Engine& Engine::Get() {
  if (!g_engine) Create();
  return *g_engine;
}

bool Engine::Exists() { return g_engine != nullptr; }

Engine::Engine(const EngineConfig& config) : config_(config) {
  // Set before anything else in the body, so code called from here that asks for the engine finds
  // this one.
  g_engine = this;
  // Room for a busy frame's destroys from the start (the lists are swapped, so both need it).
  for (auto* list : {&pendingDestroyObjects_, &flushObjects_}) list->reserve(kDestroyRoom);
  for (auto* list : {&pendingDestroyComponents_, &flushComponents_}) list->reserve(kDestroyRoom);
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", "DontDestroyOnLoad", nextSceneHandle_++);
  persistent_->loaded_ = true;
  // Unlike the persistent scene this one stays unloaded, so objects placed in it are not live. The
  // two take handles 1 and 2; later scenes start at 3.
  templates_ = std::make_unique<Scene>("Templates", "Templates", nextSceneHandle_++);
  Random::InitState(config.seed);
  Input::Reset();
  Clock::UseSystemClock();
}

Engine::~Engine() {
  // Services may hold objects that call back into the engine while they go.
  while (!serviceOrder_.empty()) serviceOrder_.pop_back();
  services_.clear();
}

int Engine::AddHook(Hook hook, std::function<void()> fn) {
  int id = nextHookId_++;
  // Entries are shared so that a run in progress keeps its functions alive even if RemoveHook
  // drops them from hooks_.
  hooks_.push_back(std::make_shared<HookEntry>(HookEntry{id, hook, std::move(fn)}));
  return id;
}

void Engine::RemoveHook(int id) {
  std::erase_if(hooks_, [id](const std::shared_ptr<HookEntry>& h) { return h->id == id; });
}

void Engine::RunHooks(Hook hook) {
  // The hooks of this moment as they stand now (a hook may add or remove hooks), run from a
  // list whose room is kept from frame to frame, so a frame's hooks cost no allocation. A
  // nested run (a hook that runs hooks) gets a list of its own.
  std::vector<std::shared_ptr<HookEntry>> run = std::move(hookRun_);
  run.clear();
  for (auto& h : hooks_)
    if (h->hook == hook) run.push_back(h);
  // Hooks run in the order they were added. One removed during this run is still called, and one
  // added waits for the next run.
  for (auto& h : run) h->fn();
  run.clear();
  // A nested run has left its own list here by now; the larger of the two is kept.
  if (run.capacity() > hookRun_.capacity()) hookRun_ = std::move(run);
}

// ---- one frame ----

void Engine::Frame(float realDelta) {
  // The whole frame is one step: what it saves is committed together when it ends.
  Step::Scope step;
  if (realDelta < 0) realDelta = 0;
  ++frameCount_;
  unscaledDelta_ = realDelta;
  realtime_ += realDelta;
  // The driven clock follows the real frame length, without the cap or the time scale.
  if (Clock::IsDriven()) Clock::Advance(realDelta);

  // Input and window events.
  float capped = std::min(realDelta, config_.maximumDeltaTime);
  Input::BeginFrame(capped);
  RunHooks(Hook::Input);

  // Time.
  delta_ = capped * timeScale_;
  // With a 0.5 s frame, the default cap and a time scale of 0.5, realtime_ grows by 0.5 and time_
  // by about 0.167.
  time_ += delta_;

  // Fixed steps.
  fixedAccumulator_ += delta_;
  int steps = 0;
  // While this is set, Time reports the fixed delta and the fixed time, so the same code can run
  // in either kind of update.
  inFixedStep_ = true;
  // The small margin lets a step run when rounding leaves the accumulator just short of 0.02. A
  // delta of 0.05 from an empty accumulator gives two steps and carries 0.01 over.
  while (fixedAccumulator_ + 1e-9 >= kFixedDelta && steps < kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= kFixedDelta;
    fixedTime_ += kFixedDelta;
    ++steps;
    // FixedUpdate may register components and make the vector reallocate, which would break
    // iterators; the size is read again on each turn.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i];
      if (c && c->enabledState_ && c->started_) c->FixedUpdate();
    }
    RunHooks(Hook::FixedStep);
  }
  // Drops the backlog instead of carrying it into the next frame. At time scale 2 a capped frame
  // adds about 0.667 s, of which 17 steps use 0.34.
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;
  inFixedStep_ = false;

  // Comes after the fixed steps and before Update, so a component enabled by a fixed step can
  // still start and update in this frame. One enabled during Update starts in the next.
  RunStarts();
  RunHooks(Hook::PointerEvents);

  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->enabledState_ && c->started_) c->Update();
  }

  RunRoutines();
  AdvanceSceneOps();

  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->enabledState_ && c->started_) c->LateUpdate();
  }

  RunHooks(Hook::Render);
  RunHooks(Hook::EndOfFrame);
  // Runs last, so objects whose destruction was queued during the frame are still there for
  // rendering and the end-of-frame hooks.
  FlushDestroys();
}

void Engine::RunFrames(int count, float delta) {
  for (int i = 0; i < count && !quitRequested_; ++i) Frame(delta);
}

void Engine::RunStarts() {
  // A Start may enable further components, which the next pass picks up. After 16 passes the rest
  // wait for the next frame.
  for (int pass = 0; pass < kMaxLifecyclePasses && !pendingStarts_.empty(); ++pass) {
    std::vector<Component*> due;
    due.swap(pendingStarts_);
    // Keep only components that are still registered (destroyed ones were unregistered).
    for (Component* c : due) {
      // A component disabled since it was queued is passed over and queued again when enabled. If
      // that put it in the list twice, started_ stops a second Start.
      if (!c || c->destroyed_ || c->started_ || !c->enabledState_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void Engine::RunRoutines() {
  double now = time_;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c || c->destroyed_) continue;
    if (!c->routines_.empty()) {
      ++c->runningDepth_;
      for (size_t r = 0; r < c->routines_.size(); ++r) {
        // A routine stopped by an earlier one is not resumed. Erasing waits until the loop is
        // over, so the indices hold while routines run.
        if (c->routines_[r].stopRequested) continue;
        Routine* routine = c->routines_[r].routine.get();
        if (routine->Due()) routine->Resume();
      }
      --c->runningDepth_;
      std::erase_if(c->routines_, [](const Component::RunningRoutine& rr) { return rr.stopRequested || rr.routine->done(); });
    }
    if (!c->invokes_.empty()) {
      // Take the due calls out first: a call may schedule new ones.
      std::vector<Component::PendingInvoke>& due = dueInvokes_;
      due.clear();
      for (auto it = c->invokes_.begin(); it != c->invokes_.end();) {
        // The margin lets a call run on time when rounding puts its due time slightly after now.
        if (it->dueTime <= now + 1e-6) {
          due.push_back(std::move(*it));
          it = c->invokes_.erase(it);
        } else {
          ++it;
        }
      }
      for (auto& d : due) {
        // A call carries either a function or the name of a message to send to the component.
        if (d.fn) d.fn();
        else c->SendMessage(d.name);
      }
      due.clear();
    }
  }
}

// ---- lifecycle ----

void Engine::RegisterComponent(Component* c) {
  // The index lets DestroyComponentNow clear the slot without a search; FlushDestroys renumbers
  // after compacting.
  c->registryIndex_ = components_.size();
  components_.push_back(c);
}

void Engine::RefreshActivation(GameObject* root) {
  // Recompute activeInHierarchy below root, then call awake / enable / disable where it changed.
  if (activationScratch_.size() <= activationDepth_) activationScratch_.push_back(std::make_unique<ActivationScratch>());
  // Each entry is held by a unique_ptr, so this reference survives a nested call that grows the
  // outer vector.
  ActivationScratch& room = *activationScratch_[activationDepth_];
  ++activationDepth_;
  struct Leave {
    size_t& depth;
    ActivationScratch& room;
    // Runs on every way out, giving the depth back and letting go of the component references.
    ~Leave() {
      room.comps.clear();
      --depth;
    }
  } leave{activationDepth_, room};
  std::vector<GameObject*>& order = room.order;
  std::vector<GameObject*>& stack = room.stack;
  order.clear();
  stack.clear();
  stack.push_back(root);
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    // Parents are visited before their children, so the parent's flag is already up to date. For
    // the root, the value its parent holds is used.
    bool parentActive = g->parent_ ? g->parent_->activeInHierarchy_ : true;
    g->activeInHierarchy_ = parentActive && g->activeSelf_;
    order.push_back(g);
    // Pushed in reverse so that the stack hands the children back in their own order.
    for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
  }
  std::vector<Ref<Component>>& comps = room.comps;
  comps.clear();
  // Flags are settled for the whole tree and the components listed before any handler runs. The
  // list holds Refs because a handler may destroy components further along it.
  for (GameObject* g : order)
    for (auto& c : g->components_)
      if (!c->destroyed_) comps.emplace_back(c.get());
  for (auto& ref : comps) {
    Component* c = ref.get();
    if (!c || c->destroyed_) continue;
    GameObject* g = c->owner_;
    if (Live(g)) {
      // Awake runs once and does not depend on enabled_, so a disabled component on a live object
      // still gets it.
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      // Checked again because Awake may have hidden the object, or disabled or destroyed the
      // component.
      if (Live(g) && c->enabled_ && !c->enabledState_ && !c->destroyed_) {
        // Set before OnEnable, so a refresh nested inside the handler does not enable the
        // component a second time.
        c->enabledState_ = true;
        if (!c->started_) pendingStarts_.push_back(c);
        c->OnEnable();
      }
    } else {
      if (c->enabledState_) {
        c->enabledState_ = false;
        c->OnDisable();
      }
      // Routines end when the object is inactive, not when it merely sits in a scene that is not
      // loaded.
      if (!g->activeInHierarchy_) StopRoutines(c);
    }
  }
}

void Engine::StopRoutines(Component* c) { c->StopAllCoroutines(); }

void Engine::WakeScene(Scene& scene) {
  // Works on a copy, since handlers may add or remove roots.
  for (auto& r : std::vector<std::shared_ptr<GameObject>>(scene.roots_)) RefreshActivation(r.get());
}

void Engine::RemoveFromScene(GameObject* go) {
  // The list being erased from may hold the last owner, so this reference keeps the object alive
  // until the function returns.
  std::shared_ptr<GameObject> keep = go->shared_from_this();
  if (go->parent_) {
    auto& sib = go->parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), keep), sib.end());
    go->parent_ = nullptr;
  } else if (go->scene_) {
    auto& roots = go->scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), keep), roots.end());
  }
}

void Engine::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  if (c->enabledState_) {
    c->enabledState_ = false;
    c->OnDisable();
  }
  c->StopAllCoroutines();
  c->invokes_.clear();
  // OnDestroy is paired with Awake: a component that never woke gets neither.
  if (c->awoken_) c->OnDestroy();
  c->destroyed_ = true;
  // The slot is cleared, not erased, so loops now walking components_ keep their positions.
  if (c->registryIndex_ < components_.size() && components_[c->registryIndex_] == c) components_[c->registryIndex_] = nullptr;
  std::erase(pendingStarts_, c);
}

void Engine::DestroyNow(GameObject* go) {
  if (go->destroyed_) return;
  std::shared_ptr<GameObject> keep = go->shared_from_this();
  // The engine's room when it is free (it is, unless a component's OnDestroy got here again).
  DestroyScratch local;
  DestroyScratch& room = destroying_ ? local : destroyScratch_;
  const bool outermost = !destroying_;
  destroying_ = true;
  std::vector<GameObject*>& order = room.order;
  std::vector<GameObject*>& stack = room.stack;
  order.clear();
  stack.clear();
  stack.push_back(go);
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    order.push_back(g);
    for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
  }
  for (GameObject* g : order) {
    g->destroyPending_ = true;
    // Copied because handlers may change the object's own list; the shared pointers also keep each
    // component alive through its callbacks.
    room.comps.assign(g->components_.begin(), g->components_.end());
    for (auto& c : room.comps) DestroyComponentNow(c.get());
    room.comps.clear();
  }
  // Marked only after all the components are done, so OnDestroy handlers see the whole tree as
  // pending, not yet destroyed.
  for (GameObject* g : order) g->destroyed_ = true;
  order.clear();
  if (outermost) destroying_ = false;
  // Only the top object is detached; its descendants stay attached to it.
  RemoveFromScene(go);
}

void Engine::FlushDestroys() {
  // What is still queued after the last pass stays for the next frame.
  for (int pass = 0; pass < kMaxLifecyclePasses; ++pass) {
    if (pendingDestroyObjects_.empty() && pendingDestroyComponents_.empty()) break;
    // The lists are swapped with emptied ones that keep their room: what these destroys ask
    // to destroy goes to the next pass.
    std::vector<Ref<Component>>& comps = flushComponents_;
    comps.clear();
    comps.swap(pendingDestroyComponents_);
    for (auto& ref : comps)
      if (Component* c = ref.get()) {
        DestroyComponentNow(c);
        auto& list = c->owner_->components_;
        // This may free the component, so it comes after everything that uses it.
        std::erase_if(list, [c](const std::shared_ptr<Component>& p) { return p.get() == c; });
      }
    comps.clear();
    std::vector<Ref<GameObject>>& objs = flushObjects_;
    objs.clear();
    objs.swap(pendingDestroyObjects_);
    for (auto& ref : objs)
      if (GameObject* g = ref.get()) DestroyNow(g);
    objs.clear();
  }
  // Scenes whose unload was asked for this frame.
  for (size_t i = 0; i < sceneOps_.size();) {
    auto op = sceneOps_[i];
    if (!op->isUnload_) {
      ++i;
      continue;
    }
    // The next operation slides into this index, so i is not advanced. The local op keeps this one
    // alive.
    sceneOps_.erase(sceneOps_.begin() + static_cast<long>(i));
    Scene* s = op->scene;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [s](auto& p) { return p.get() == s; });
    if (it != scenes_.end()) {
      for (auto& r : std::vector<std::shared_ptr<GameObject>>(s->roots_)) DestroyNow(r.get());
      // Holds the scene until the listeners below have run, though it is already out of scenes_.
      std::unique_ptr<Scene> gone = std::move(*it);
      scenes_.erase(it);
      if (activeScene_ == s) {
        activeScene_ = nullptr;
        // The first loaded scene in load order takes over; with none left, the pointer stays null
        // and GetActiveScene looks again later.
        for (auto& other : scenes_)
          if (other->loaded_) {
            activeScene_ = other.get();
            break;
          }
      }
      // Other operations must not keep a pointer to a scene about to be freed.
      for (auto& other : sceneOps_)
        if (other->scene == s) other->scene = nullptr;
      sceneUnloaded_.Invoke(*gone);
    }
    op->scene = nullptr;
    op->progress = 1;
    op->isDone = true;
    if (op->completed) op->completed(*op);
  }
  // Compact the update list.
  if (std::find(components_.begin(), components_.end(), nullptr) != components_.end()) {
    std::erase(components_, nullptr);
    // Each index must match its slot again, or DestroyComponentNow would not find the component to
    // clear.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
  }
}

void Engine::SetPaused(bool paused) {
  if (paused_ == paused) return;
  Step::Scope step;
  // Set before the handlers run, so they read the new state.
  paused_ = paused;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->enabledState_) c->OnApplicationPause(paused);
  }
}

void Engine::NotifyQuit() {
  if (quitNotified_) return;
  Step::Scope step;
  quitNotified_ = true;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->enabledState_) c->OnApplicationQuit();
  }
}

// ---- scenes ----

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (auto& r : roots_)
    if (!r->destroyed_) out.push_back(r.get());
  return out;
}

// The steps shared by immediate and asynchronous loading: find the definition, make the scene, run
// its stages, then activate it.
struct EngineAccess {
  static Engine::SceneDef* FindDef(std::string_view nameOrPath) {
    for (auto& d : Engine::Get().sceneDefs_)
      if (d.name == nameOrPath || d.path == nameOrPath) return &d;
    return nullptr;
  }
  static Scene* NewScene(const Engine::SceneDef& def) {
    Engine& e = Engine::Get();
    e.scenes_.push_back(std::make_unique<Scene>(def.name, def.path, e.nextSceneHandle_++));
    return e.scenes_.back().get();
  }
  static void RunStage(Scene* s, const SceneStage& stage) {
    Engine& e = Engine::Get();
    // Restored afterwards, so a stage that loads another scene goes on building its own.
    Scene* previous = e.constructionScene_;
    e.constructionScene_ = s;
    stage(*s);
    e.constructionScene_ = previous;
  }
  static void Activate(Scene* s) {
    Engine& e = Engine::Get();
    // Has to precede WakeScene, which treats objects in a scene not yet loaded as not live and
    // would wake nothing. Listeners hear of the scene after its Awake and OnEnable calls.
    s->loaded_ = true;
    if (!e.activeScene_) e.activeScene_ = s;
    e.WakeScene(*s);
    e.sceneLoaded_.Invoke(*s);
  }
};

void Engine::AdvanceSceneOps() {
  // Limits the pass to operations queued before it began; those added by a handler wait for the
  // next frame.
  size_t n = sceneOps_.size();
  for (size_t i = 0; i < n && i < sceneOps_.size();) {
    auto op = sceneOps_[i];
    if (op->isUnload_ || !op->scene) {
      ++i;
      continue;
    }
    SceneDef* def = EngineAccess::FindDef(op->defName_);
    if (!def) {
      ++i;
      continue;
    }
    // One stage runs per frame. Three stages bring progress to 0.3, 0.6 and 0.9, and activation
    // can come on the fourth frame.
    if (op->nextStage_ < def->stages.size()) {
      EngineAccess::RunStage(op->scene, def->stages[op->nextStage_]);
      ++op->nextStage_;
      op->progress = 0.9f * static_cast<float>(op->nextStage_) / static_cast<float>(def->stages.size());
      ++i;
      continue;
    }
    op->progress = 0.9f;
    // The operation stays at 0.9, asked again each frame, until the caller allows activation.
    if (!op->allowSceneActivation) {
      ++i;
      continue;
    }
    sceneOps_.erase(sceneOps_.begin() + static_cast<long>(i));
    --n;
    EngineAccess::Activate(op->scene);
    op->progress = 1;
    op->isDone = true;
    if (op->completed) op->completed(*op);
  }
}

namespace SceneManager {

void RegisterScene(std::string name, std::string path, std::vector<SceneStage> stages) {
  Engine& e = Engine::Get();
  // Registering a name again replaces its path and stages instead of adding a second definition.
  for (auto& d : e.sceneDefs_)
    if (d.name == name) {
      d.path = std::move(path);
      d.stages = std::move(stages);
      return;
    }
  e.sceneDefs_.push_back({std::move(name), std::move(path), std::move(stages)});
}

bool IsRegistered(std::string_view nameOrPath) { return EngineAccess::FindDef(nameOrPath) != nullptr; }

Scene* LoadScene(std::string_view nameOrPath) {
  Engine::SceneDef* def = EngineAccess::FindDef(nameOrPath);
  if (!def) {
    Log::Error("scene '" + std::string(nameOrPath) + "' is not registered");
    return nullptr;
  }
  Engine::SceneDef copy = *def;  // a stage may register scenes
  Scene* s = EngineAccess::NewScene(copy);
  for (auto& stage : copy.stages) EngineAccess::RunStage(s, stage);
  // Awake and OnEnable have run when this returns, but Start waits for the next RunStarts. Scenes
  // already loaded stay.
  EngineAccess::Activate(s);
  return s;
}

std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view nameOrPath) {
  auto op = std::make_shared<AsyncOperation>();
  Engine::SceneDef* def = EngineAccess::FindDef(nameOrPath);
  if (!def) {
    // The load never finishes: a caller waiting on it waits for ever, as with any failed load.
    Log::Error("scene '" + std::string(nameOrPath) + "' is not registered");
    return op;
  }
  op->defName_ = def->name;
  op->scene = EngineAccess::NewScene(*def);
  // No stage runs here; the first comes when AdvanceSceneOps next reaches the operation.
  Engine::Get().sceneOps_.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view nameOrPath) {
  auto op = std::make_shared<AsyncOperation>();
  op->isUnload_ = true;
  Engine& e = Engine::Get();
  for (auto& s : e.scenes_)
    if ((s->name() == nameOrPath || s->path() == nameOrPath) && s->loaded_ && !s->unloadPending_) {
      // Keeps a second request from choosing the same scene, and hides it from GetSceneByName. The
      // scene itself lasts until FlushDestroys.
      s->unloadPending_ = true;
      op->scene = s.get();
      break;
    }
  if (!op->scene) {
    Log::Warning("unload of scene '" + std::string(nameOrPath) + "', which is not loaded");
    op->isDone = true;
    op->progress = 1;
    return op;
  }
  e.sceneOps_.push_back(op);
  return op;
}

Scene* GetActiveScene() {
  Engine& e = Engine::Get();
  if (!e.activeScene_) {
    // A bare engine (in tests) gets a default scene to put objects in.
    if (e.scenes_.empty()) {
      e.scenes_.push_back(std::make_unique<Scene>("Untitled", "Untitled", e.nextSceneHandle_++));
      e.scenes_.back()->loaded_ = true;
    }
    for (auto& s : e.scenes_)
      if (s->loaded_) {
        e.activeScene_ = s.get();
        break;
      }
    // With only loading scenes present, the persistent scene stands in but is not stored as
    // active.
    if (!e.activeScene_) return e.persistent_.get();
  }
  return e.activeScene_;
}

bool SetActiveScene(Scene* scene) {
  Engine& e = Engine::Get();
  // Compares addresses only, so a pointer to a scene already gone is refused without being
  // followed.
  for (auto& s : e.scenes_)
    if (s.get() == scene && s->loaded_) {
      e.activeScene_ = scene;
      return true;
    }
  return false;
}

Scene* GetSceneByName(std::string_view nameOrPath) {
  // Scenes still loading are found too; those waiting to unload are not.
  for (auto& s : Engine::Get().scenes_)
    if ((s->name() == nameOrPath || s->path() == nameOrPath) && !s->unloadPending_) return s.get();
  return nullptr;
}

int sceneCount() { return static_cast<int>(Engine::Get().scenes_.size()); }

Scene* GetSceneAt(int index) {
  auto& v = Engine::Get().scenes_;
  if (index < 0 || index >= static_cast<int>(v.size())) return nullptr;
  return v[static_cast<size_t>(index)].get();
}

Scene* PersistentScene() { return Engine::Get().persistent_.get(); }

Event<Scene&>& sceneLoaded() { return Engine::Get().sceneLoaded_; }
Event<Scene&>& sceneUnloaded() { return Engine::Get().sceneUnloaded_; }

}  // namespace SceneManager

// ---- application ----

namespace Application {
// Only sets a flag: the current frame finishes, and RunFrames then stops.
void Quit() { Engine::Get().RequestQuit(); }
bool isPaused() { return Engine::Exists() && Engine::Get().paused(); }
}  // namespace Application

// ---- time ----

namespace Time {
float deltaTime() {
  // Reading the time without an engine gives a default; Get would create one.
  if (!Engine::Exists()) return 0;
  return g_engine->inFixedStep_ ? static_cast<float>(kFixedDelta) : g_engine->delta_;
}
float unscaledDeltaTime() { return Engine::Exists() ? g_engine->unscaledDelta_ : 0; }
float fixedDeltaTime() { return static_cast<float>(kFixedDelta); }
double timeAsDouble() {
  if (!Engine::Exists()) return 0;
  return g_engine->inFixedStep_ ? g_engine->fixedTime_ : g_engine->time_;
}
// A float gets coarse as time grows: past 131072 s (about 36 hours) its steps are 1/64 s, close to
// a whole frame.
float time() { return static_cast<float>(timeAsDouble()); }
double realtimeSinceStartupAsDouble() { return Engine::Exists() ? g_engine->realtime_ : 0; }
float realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
long long frameCount() { return Engine::Exists() ? g_engine->frameCount_ : 0; }
float timeScale() { return Engine::Exists() ? g_engine->timeScale_ : 1; }
// Negative scales become 0, which freezes game time and fixed steps while frames and real time go
// on.
void SetTimeScale(float s) {
  if (Engine::Exists()) g_engine->timeScale_ = s < 0 ? 0 : s;
}
float maximumDeltaTime() { return Engine::Exists() ? g_engine->config_.maximumDeltaTime : 1.0f / 3.0f; }
}  // namespace Time

}  // namespace engine
