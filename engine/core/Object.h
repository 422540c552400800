// Scene objects, their transforms and their components: the heart of the engine contract.
// An object has a name, a tag, a layer (0..31), an active flag, a parent and ordered children,
// a transform and ordered components. Components get awake, enable/disable, start, update,
// fixed update, late update and destroy calls from the frame loop (see core/Engine.h).
#pragma once
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/Math.h"
#include "core/Ref.h"
#include "core/Routine.h"
#include "core/TransformValue.h"

namespace engine {

class Scene;
class GameObject;
class Component;
struct PointerEventData;
struct Collision;
class Collider;

enum class Space { Self, World };

/// Position, rotation and scale of an object relative to its parent, and the hierarchy.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  TransformValue<Vector3> localPosition{Vector3(0.0f)};
  TransformValue<Quaternion> localRotation{Quaternion(1.0f, 0.0f, 0.0f, 0.0f)};
  TransformValue<Vector3> localScale{Vector3(1.0f)};

  /// When this transform's own pose (local position, rotation or parent) last changed, on the
  /// engine's change clock (ChangeClock); scale apart.
  uint64_t poseStamp() const { return std::max({localPosition.stamp(), localRotation.stamp(), parentStamp_}); }
  /// When its local scale (or its parent) last changed.
  uint64_t scaleStamp() const { return std::max(localScale.stamp(), parentStamp_); }
  /// When its world pose or scale may last have changed: the latest change of it or of any
  /// ancestor. A transform whose stamp is not after a tick read from ChangeClock::Now() has not
  /// moved since.
  uint64_t hierarchyStamp() const;

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  /// Degrees, 0 … 360 each.
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 deg);
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(Vector3 deg);
  /// World scale of the object (product of the scales up the chain).
  Vector3 lossyScale() const;

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;

  Matrix4 localMatrix() const;
  Matrix4 localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const;
  Vector3 InverseTransformDirection(Vector3 world) const;

  void Translate(Vector3 delta, Space space = Space::Self);
  void Rotate(Vector3 eulerDeg, Space space = Space::Self);
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3(0, 1, 0));

  Transform* parent() const;
  /// Re-parents the object; with worldPositionStays the world pose is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  /// A child by name, or a path "a/b/c" below this transform. Finds inactive children too.
  Transform* Find(std::string_view nameOrPath) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();
  bool IsChildOf(const Transform* ancestor) const;

 private:
  GameObject* owner_;
  uint64_t parentStamp_ = ChangeClock::Tick(&parentStamp_);  // a new transform: nothing mirrors it yet
};

/// Base of every component. A component belongs to exactly one object for its whole life.
class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  virtual ~Component();

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T> T* GetComponent() const;

  /// Starts a routine: it runs now up to its first wait, then resumes after update each frame.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();
  int runningRoutineCount() const;

  /// Names a method so that delayed calls and animation events can call it by name. Bind in
  /// Awake: a copy made by Instantiate does not inherit the original's bindings.
  void BindMethod(std::string name, std::function<void()> method);
  /// Calls a bound method now; false (and a warning) if there is none of that name.
  bool SendMessage(std::string_view name);
  /// True if a method of that name is bound (animation events look for their receiver with it).
  bool HasMethod(std::string_view name) const;
  /// Calls the bound method `name` after `delaySeconds` of game time.
  void Invoke(std::string name, float delaySeconds);
  /// Calls `fn` after `delaySeconds`, under `name` (for CancelInvoke and IsInvoking).
  void Invoke(std::string name, float delaySeconds, std::function<void()> fn);
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view name) const;

  // Lifecycle, called by the frame loop. Awake once when the object is first active; OnEnable and
  // OnDisable each time the component becomes or stops being enabled-and-active; Start once just
  // before the first Update; OnDestroy when destroyed (only if it was awake).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}
  /// Immediate-mode drawing on the debug overlay, once a frame after rendering.
  virtual void OnGUI() {}

  // Pointer events from the event system (UI elements and 3D objects with colliders).
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
  /// True if this component takes pointer events (lets the event system skip the others).
  virtual bool ReceivesPointerEvents() const { return false; }

  // Physics callbacks (from the fixed step).
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

 protected:
  // A copy (made when an object tree is instantiated) keeps the field values and the enabled
  // flag, and nothing of the lifecycle or the routines.
  Component(const Component& o) : std::enable_shared_from_this<Component>(), enabled_(o.enabled_), methods_() {}
  Component& operator=(const Component&) = delete;

 private:
  friend class GameObject;
  friend class Engine;
  friend struct ObjectAccess;
  friend GameObject* CreateObject(std::string, Transform*);
  friend GameObject* Instantiate(const GameObject&, Transform*, bool);
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  friend void DontDestroyOnLoad(GameObject*);

  struct RunningRoutine {
    RoutineId id;
    std::unique_ptr<Routine> routine;
    bool stopRequested = false;
  };
  struct PendingInvoke {
    std::string name;
    double dueTime;
    std::function<void()> fn;
  };

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledState_ = false;  // OnEnable was called and OnDisable not since
  bool started_ = false;
  bool destroyPending_ = false;
  bool destroyed_ = false;
  int runningDepth_ = 0;  // >0 while one of our routines is executing
  size_t registryIndex_ = 0;  // place in the engine's update list
  std::shared_ptr<Component> (*cloner_)(const Component&) = nullptr;
  std::vector<RunningRoutine> routines_;
  std::vector<PendingInvoke> invokes_;
  std::map<std::string, std::function<void()>, std::less<>> methods_;
};

/// A scene object. Created with CreateObject (or Instantiate), destroyed with Destroy.
class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag = "Untagged";

  int layer() const { return layer_; }
  void SetLayer(int layer);
  /// Puts this object and every object below it on `layer`.
  void SetLayerRecursively(int layer);

  Transform transform{this};

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Scene* scene() const { return scene_; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  bool CompareTag(std::string_view t) const { return tag == t; }

  /// Adds a component. On an active object of a loaded scene it is awake (and enabled) at once;
  /// otherwise when the object first becomes active.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    if constexpr (std::is_copy_constructible_v<T>) {
      c->cloner_ = [](const Component& src) -> std::shared_ptr<Component> {
        return std::make_shared<T>(static_cast<const T&>(src));
      };
    }
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }

  template <class T> T* GetComponent() const {
    for (auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// First component of type T on this object or below it (depth first).
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T> T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  /// A child by name or a path "a/b" below this object; finds inactive children too.
  GameObject* FindChild(std::string_view nameOrPath) const;
  /// True once Destroy has been called on it (it goes away at the end of the frame).
  bool isDestroyPending() const { return destroyPending_; }

 private:
  friend class Transform;
  friend class Engine;
  friend class Scene;
  friend class Component;
  friend struct ObjectAccess;
  friend GameObject* CreateObject(std::string, Transform*);
  friend GameObject* Instantiate(const GameObject&, Transform*, bool);
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  friend void DontDestroyOnLoad(GameObject*);
  friend GameObject* Find(std::string_view);

  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }
  void AttachComponent(std::shared_ptr<Component> c);

  std::vector<std::shared_ptr<Component>> components_;
  std::vector<std::shared_ptr<GameObject>> children_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool destroyed_ = false;
};

template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }

// ---- Creating, finding and destroying objects ----

/// A new empty object under `parent`, or a root of the scene being built (else the active scene).
GameObject* CreateObject(std::string name, Transform* parent = nullptr);
/// Clones an object tree (a template or any object) with its components' current field values.
/// References inside the tree are pointed at the clone's own parts. The clone's root is named
/// like the original with "(Clone)" appended; the clone is active when the original is.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
/// Destroys an object (with everything below it) or a component at the end of this frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
/// Keeps a root object alive across scene changes (moves it to the persistent scene).
void DontDestroyOnLoad(GameObject* object);
/// First active object of that name (or path "a/b") in all loaded scenes; nullptr if none.
GameObject* Find(std::string_view nameOrPath);
GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
/// Every live object of every loaded scene, depth first in scene order (active or not).
std::vector<GameObject*> AllObjects(bool includeInactive);

template <class T> T* FindObjectOfType(bool includeInactive = false) {
  for (GameObject* g : AllObjects(includeInactive))
    if (auto* t = g->GetComponent<T>()) {
      if (includeInactive || t->isActiveAndEnabled()) return t;
    }
  return nullptr;
}
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (GameObject* g : AllObjects(includeInactive))
    for (T* t : g->GetComponents<T>())
      if (includeInactive || t->isActiveAndEnabled()) out.push_back(t);
  return out;
}

}  // namespace engine
