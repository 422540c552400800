// Scene objects and components: attaching, activation, lookup, cloning and destruction requests.
// The lifecycle calls themselves are made by the engine (core/Engine.cpp).
#include <algorithm>
#include <unordered_map>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Object.h"

namespace engine {

// ---- handles ----

namespace detail {

// Builds and edits the tree of game objects and their components, leaving activation and actual
// destruction to the Engine. Owning pointers run downwards, from a scene's root list to objects
// and from objects to children and components, while links to parent, owner and scene are plain
// pointers. Creating, cloning and moving therefore set those links and insert into an owning list,
// and creation and cloning finish by calling RefreshActivation. Destroy only queues its target.
// Instantiate publishes its maps through g_clone, so the CloneOf functions can translate
// references from originals to copies.
std::shared_ptr<GameObject> SharedOf(GameObject* go) { return go ? go->shared_from_this() : nullptr; }

std::shared_ptr<Transform> SharedOf(Transform* t) {
  if (!t) return nullptr;
  // The transform is a member of its game object, so the pointer shares ownership of the object
  // while pointing at the member; holding it keeps the whole object alive.
  return std::shared_ptr<Transform>(t->gameObject().shared_from_this(), t);
}

std::shared_ptr<Component> SharedOfComponent(Component* c) { return c ? c->shared_from_this() : nullptr; }

namespace {
// Maps each original to its copy, filled while the tree is being copied; the context holds fixups
// to run afterwards.
struct CloneMaps {
  CloneContext context;
  std::unordered_map<const GameObject*, std::shared_ptr<GameObject>> objects;
  std::unordered_map<const Component*, std::shared_ptr<Component>> components;
};
// Set only while Instantiate is copying; at other times it is null and the CloneOf functions find
// nothing.
CloneMaps* g_clone = nullptr;
}  // namespace

CloneContext* ActiveCloneContext() { return g_clone ? &g_clone->context : nullptr; }

std::shared_ptr<GameObject> CloneOf(const GameObject* original) {
  if (!g_clone) return nullptr;
  auto it = g_clone->objects.find(original);
  return it == g_clone->objects.end() ? nullptr : it->second;
}

std::shared_ptr<Transform> CloneOf(const Transform* original) {
  if (!original) return nullptr;
  // Transforms have no map of their own: the owner's copy is looked up and its transform returned.
  auto go = CloneOf(&original->gameObject());
  return go ? std::shared_ptr<Transform>(go, &go->transform) : nullptr;
}

std::shared_ptr<Component> CloneOfComponent(const Component* original) {
  if (!g_clone) return nullptr;
  auto it = g_clone->components.find(original);
  return it == g_clone->components.end() ? nullptr : it->second;
}

}  // namespace detail

// ---- GameObject ----

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() = default;

// Values outside 0 to 31 are pulled to the nearest end: 40 becomes 31 and -1 becomes 0.
void GameObject::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void GameObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (auto& c : children_) c->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (Engine::Exists()) Engine::Get().RefreshActivation(this);
}

void GameObject::AttachComponent(std::shared_ptr<Component> c) {
  c->owner_ = this;
  // Taken before the move below, which leaves c empty.
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (!Engine::Exists()) return;
  Engine& e = Engine::Get();
  e.RegisterComponent(raw);
  // Only in a loaded scene, on an active object, is the new component's activation refreshed right
  // away.
  if (activeInHierarchy_ && scene_ && scene_->isLoaded()) e.RefreshActivation(this);
}

// Follows the path one name at a time through direct children, active or not. It does not
// backtrack: if two children are called "A", "A/B" looks only under the first.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view seg = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty segments are skipped, so "A//B" and "/A/B/" mean the same as "A/B".
    if (seg.empty()) continue;
    const GameObject* next = nullptr;
    for (auto& ch : cur->children_)
      if (!ch->destroyed_ && ch->name == seg) {
        next = ch.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  // A path without any names leads nowhere and gives null, not the starting object.
  return cur == this ? nullptr : const_cast<GameObject*>(cur);
}

// ---- Component ----

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform; }
const std::string& Component::name() const { return owner_->name; }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyed_; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before the component is awake, or without an engine, only the flag is stored and no callback
  // runs.
  if (!owner_ || !Engine::Exists() || destroyed_ || !awoken_) return;
  bool live = owner_->activeInHierarchy_ && owner_->scene_ && owner_->scene_->isLoaded();
  if (!live) return;
  Engine& e = Engine::Get();
  if (enabled && !enabledState_) {
    // Recorded before the callback, so a SetEnabled(false) made inside OnEnable sees it and calls
    // OnDisable. The flag also keeps OnEnable from being called here twice in a row.
    enabledState_ = true;
    if (!started_) e.pendingStarts_.push_back(this);
    OnEnable();
  } else if (!enabled && enabledState_) {
    enabledState_ = false;
    OnDisable();
  }
}

// Runs the routine up to its first suspension before returning. A result of 0 means it was not
// started; a real id may already belong to a finished routine.
RoutineId Component::StartCoroutine(Routine routine) {
  if (!routine.valid()) return 0;
  if (!owner_ || !owner_->activeInHierarchy() || destroyed_) {
    Log::Warning("a routine cannot start on an inactive object: " + (owner_ ? owner_->name : std::string("?")));
    return 0;
  }
  Engine& e = Engine::Get();
  RoutineId id = e.nextRoutineId_++;
  // Kept on the heap because the body may start further routines: routines_ may then reallocate,
  // but r stays valid.
  auto holder = std::make_unique<Routine>(std::move(routine));
  Routine* r = holder.get();
  routines_.push_back({id, std::move(holder), false});
  // While the depth is above zero, stopping a routine only marks it. Erasing it at once could
  // destroy the very routine that is executing.
  ++runningDepth_;
  r->Resume();
  --runningDepth_;
  // A routine started from within another leaves the cleanup to the outermost call.
  if (runningDepth_ == 0)
    std::erase_if(routines_, [](const RunningRoutine& rr) { return rr.stopRequested || rr.routine->done(); });
  return id;
}

void Component::StopCoroutine(RoutineId id) {
  for (auto& rr : routines_)
    if (rr.id == id) rr.stopRequested = true;
  if (runningDepth_ == 0) std::erase_if(routines_, [](const RunningRoutine& rr) { return rr.stopRequested; });
}

void Component::StopAllCoroutines() {
  for (auto& rr : routines_) rr.stopRequested = true;
  if (runningDepth_ == 0) routines_.clear();
}

// Finished or stopped routines can linger in the list until the next cleanup, so they are left out
// of the count.
int Component::runningRoutineCount() const {
  int n = 0;
  for (auto& rr : routines_)
    if (!rr.stopRequested && !rr.routine->done()) ++n;
  return n;
}

void Component::BindMethod(std::string name, std::function<void()> method) { methods_[std::move(name)] = std::move(method); }

bool Component::HasMethod(std::string_view name) const {
  auto it = methods_.find(name);
  // A name bound to an empty function counts as missing, as it does in SendMessage.
  return it != methods_.end() && it->second;
}

bool Component::SendMessage(std::string_view name) {
  auto it = methods_.find(name);
  if (it == methods_.end() || !it->second) {
    Log::Warning("no method named " + std::string(name) + " on " + (owner_ ? owner_->name : std::string("?")));
    return false;
  }
  auto fn = it->second;  // the method may rebind itself
  fn();
  return true;
}

void Component::Invoke(std::string name, float delaySeconds) {
  // No function of its own: when due, the bound method of that name is called.
  invokes_.push_back({std::move(name), Time::timeAsDouble() + std::max(0.0f, delaySeconds), nullptr});
}

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> fn) {
  // Stores an absolute due time: at 10 s a delay of 2.5 gives 12.5. Negative delays count as 0.
  // Invoking a name again adds another entry, and CancelInvoke with that name removes them all.
  invokes_.push_back({std::move(name), Time::timeAsDouble() + std::max(0.0f, delaySeconds), std::move(fn)});
}

void Component::CancelInvoke() { invokes_.clear(); }

void Component::CancelInvoke(std::string_view name) {
  std::erase_if(invokes_, [&](const PendingInvoke& p) { return p.name == name; });
}

bool Component::IsInvoking() const { return !invokes_.empty(); }

bool Component::IsInvoking(std::string_view name) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const PendingInvoke& p) { return p.name == name; });
}

// ---- creating, finding, destroying ----

GameObject* CreateObject(std::string name, Transform* parent) {
  Engine& e = Engine::Get();
  auto go = std::make_shared<GameObject>(std::move(name));
  GameObject* raw = go.get();
  if (parent) {
    GameObject& p = parent->gameObject();
    raw->parent_ = &p;
    // A child takes its parent's scene; a root goes to the scene under construction if there is
    // one, otherwise to the active scene.
    raw->scene_ = p.scene_;
    p.children_.push_back(go);
  } else {
    Scene* s = e.constructionScene_ ? e.constructionScene_ : SceneManager::GetActiveScene();
    raw->scene_ = s;
    s->roots_.push_back(go);
  }
  // Comes last, when the object's parent, scene and owner list are in place.
  e.RefreshActivation(raw);
  return raw;
}

struct ObjectAccess {
  static std::shared_ptr<GameObject> Clone(const GameObject& src, GameObject* parentClone, detail::CloneMaps& maps) {
    auto g = std::make_shared<GameObject>(src.name);
    g->tag = src.tag;
    g->layer_ = src.layer_;
    g->transform.localPosition = src.transform.localPosition;
    g->transform.localRotation = src.transform.localRotation;
    g->transform.localScale = src.transform.localScale;
    // Entered before components and children are copied, so a cloner can already find the copy of
    // its own object and of the parents above it.
    maps.objects[&src] = g;
    g->activeSelf_ = src.activeSelf_;
    g->parent_ = parentClone;
    for (auto& c : src.components_) {
      if (c->destroyed_) continue;
      if (!c->cloner_) {
        Log::Warning("component of " + src.name + " cannot be copied and is left out of the clone");
        continue;
      }
      std::shared_ptr<Component> cc = c->cloner_(*c);
      // Passed on so that the copy can itself be cloned later.
      cc->cloner_ = c->cloner_;
      cc->owner_ = g.get();
      maps.components[c.get()] = cc;
      g->components_.push_back(cc);
      Engine::Get().RegisterComponent(cc.get());
    }
    for (auto& ch : src.children_) {
      if (ch->destroyed_) continue;
      g->children_.push_back(Clone(*ch, g.get(), maps));
    }
    return g;
  }
  // Each object stores its own scene pointer, so a move has to update the whole subtree.
  static void SetSceneRecursive(GameObject* g, Scene* s) {
    g->scene_ = s;
    for (auto& c : g->children_) SetSceneRecursive(c.get(), s);
  }
  static void AddRoot(Scene* s, std::shared_ptr<GameObject> g) { s->roots_.push_back(std::move(g)); }
  static void AddChild(GameObject* p, std::shared_ptr<GameObject> g) { p->children_.push_back(std::move(g)); }
};

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  Engine& e = Engine::Get();
  detail::CloneMaps maps;
  // Saved and put back afterwards, so an Instantiate made by a cloner or fixup uses its own maps
  // without losing the outer ones.
  detail::CloneMaps* previous = detail::g_clone;
  detail::g_clone = &maps;
  std::shared_ptr<GameObject> root = ObjectAccess::Clone(original, nullptr, maps);
  // Runs once the whole tree is copied but while the maps are still published. A reference from
  // the first child to the second can be resolved only now, since the second was copied later.
  for (auto& fix : maps.context.fixups) fix();
  detail::g_clone = previous;

  // Only the root is renamed, "Rock" to "Rock(Clone)"; children keep their names, so paths below
  // the root still work.
  root->name = original.name + "(Clone)";
  GameObject* raw = root.get();
  Vector3 wp = original.transform.position();
  Quaternion wr = original.transform.rotation();
  if (parent) {
    GameObject& p = parent->gameObject();
    raw->parent_ = &p;
    ObjectAccess::SetSceneRecursive(raw, p.scene());
    ObjectAccess::AddChild(&p, root);
    // Otherwise the copy keeps the original's local pose and so sits relative to its new parent.
    if (worldPositionStays) {
      raw->transform.SetPosition(wp);
      raw->transform.SetRotation(wr);
    }
  } else {
    Scene* s = e.constructionScene() ? e.constructionScene() : SceneManager::GetActiveScene();
    ObjectAccess::SetSceneRecursive(raw, s);
    ObjectAccess::AddRoot(s, root);
    // A root has no parent to add its pose, so it takes the original's world pose: local x 1 under
    // an unrotated, unscaled parent at x 10 becomes x 11. The scale stays the original's local
    // one.
    raw->transform.localPosition = wp;
    raw->transform.localRotation = wr;
  }
  e.RefreshActivation(raw);
  return raw;
}

void Destroy(GameObject* object) {
  if (!object || object->destroyPending_ || object->destroyed_ || !Engine::Exists()) return;
  // Guards against queueing the object twice. Until the engine handles the queue the object stays
  // in the tree, and lookups can still return it.
  object->destroyPending_ = true;
  Engine::Get().pendingDestroyObjects_.push_back(object);
}

void Destroy(Component* component) {
  if (!component || component->destroyPending_ || component->destroyed_ || !Engine::Exists()) return;
  component->destroyPending_ = true;
  Engine::Get().pendingDestroyComponents_.push_back(component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object || !Engine::Exists()) return;
  // Only whole trees move: a child goes with its root.
  GameObject* root = object;
  while (root->parent()) root = root->parent();
  Scene* p = SceneManager::PersistentScene();
  if (root->scene() == p) return;
  // Holds the root while it is in neither scene's list; without this reference, leaving the old
  // list could free it.
  std::shared_ptr<GameObject> self = root->shared_from_this();
  Engine::Get().RemoveFromScene(root);
  ObjectAccess::SetSceneRecursive(root, p);
  ObjectAccess::AddRoot(p, self);
}

namespace {

// Lists parents before their children; an inactive object hides its whole branch unless inactive
// ones are wanted.
void Collect(GameObject* g, bool includeInactive, std::vector<GameObject*>& out) {
  if (!includeInactive && !g->activeInHierarchy()) return;
  out.push_back(g);
  for (auto& c : g->children()) Collect(c.get(), includeInactive, out);
}

std::vector<Scene*> LoadedScenes() {
  std::vector<Scene*> out;
  for (int i = 0; i < SceneManager::sceneCount(); ++i)
    if (Scene* s = SceneManager::GetSceneAt(i); s && s->isLoaded()) out.push_back(s);
  // Added last, so searches by tag prefer objects in the ordinary scenes, as Find does.
  if (Scene* p = SceneManager::PersistentScene()) out.push_back(p);
  return out;
}

// Depth first in hierarchy order, skipping inactive branches.
GameObject* FindActiveByName(GameObject* g, std::string_view name) {
  if (!g->activeInHierarchy()) return nullptr;
  if (g->name == name) return g;
  for (auto& c : g->children())
    if (GameObject* hit = FindActiveByName(c.get(), name)) return hit;
  return nullptr;
}

}  // namespace

std::vector<GameObject*> AllObjects(bool includeInactive) {
  std::vector<GameObject*> out;
  if (!Engine::Exists()) return out;
  for (Scene* s : LoadedScenes())
    for (GameObject* r : s->GetRootGameObjects()) Collect(r, includeInactive, out);
  return out;
}

GameObject* Find(std::string_view path) {
  if (!Engine::Exists()) return nullptr;
  // Scripts look things up by name every frame: the search walks the scenes in place and
  // allocates nothing.
  size_t slash = path.find('/');
  // "Canvas/Panel/Title" splits into "Canvas", which must be the name of a root, and
  // "Panel/Title", looked up below it. A name without a slash matches at any depth.
  std::string_view first = slash == std::string_view::npos ? path : path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  GameObject* found = nullptr;
  auto search = [&](Scene* s) {
    for (auto& root : s->roots_) {
      GameObject* r = root.get();
      if (r->destroyed_) continue;
      if (slash == std::string_view::npos) {
        found = FindActiveByName(r, path);
      } else if (r->activeInHierarchy() && r->name == first) {
        GameObject* g = r->FindChild(rest);
        // If the path is missing or inactive under this root, the loop goes on to later roots,
        // which may have the same name.
        if (g && g->activeInHierarchy()) found = g;
      }
      if (found) return true;
    }
    return false;
  };
  for (int i = 0; i < SceneManager::sceneCount(); ++i)
    if (Scene* s = SceneManager::GetSceneAt(i); s && s->isLoaded() && search(s)) return found;
  if (Scene* p = SceneManager::PersistentScene(); p && search(p)) return found;
  return nullptr;
}

GameObject* FindWithTag(std::string_view tag) {
  // Unlike Find, this builds a list of the active objects on each call, so keep the result rather
  // than asking every frame.
  for (GameObject* g : AllObjects(false))
    if (g->tag == tag) return g;
  return nullptr;
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* g : AllObjects(false))
    if (g->tag == tag) out.push_back(g);
  return out;
}

}  // namespace engine
