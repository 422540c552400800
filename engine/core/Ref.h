// Handles to scene objects and components that live across frames. A Ref reads as null once
// its target has been destroyed (at the end of the frame Destroy was called in): no raw pointer
// may dangle. Raw pointers returned by lookups are for use within the current frame only.
#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class GameObject;
class Component;
class Transform;

namespace detail {
std::shared_ptr<GameObject> SharedOf(GameObject* go);
std::shared_ptr<Transform> SharedOf(Transform* t);
std::shared_ptr<Component> SharedOfComponent(Component* c);

// While a tree is being cloned, every Ref copied into the clone is noted here, so that a Ref
// pointing into the original tree can be pointed at the matching part of the clone afterwards.
struct CloneContext {
  std::vector<std::function<void()>> fixups;
};
CloneContext* ActiveCloneContext();
// The clone of an original object, transform or component (null if it was not cloned).
std::shared_ptr<GameObject> CloneOf(const GameObject* original);
std::shared_ptr<Transform> CloneOf(const Transform* original);
std::shared_ptr<Component> CloneOfComponent(const Component* original);
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  Ref(const Ref& other) : weak_(other.weak_), raw_(other.raw_) { NoteCloneCopy(); }
  Ref& operator=(const Ref& other) {
    weak_ = other.weak_;
    raw_ = other.raw_;
    NoteCloneCopy();
    return *this;
  }
  Ref(Ref&&) noexcept = default;
  Ref& operator=(Ref&&) noexcept = default;
  Ref& operator=(T* target) {
    Reset(target);
    return *this;
  }

  /// The target, or nullptr once it has been destroyed.
  T* get() const { return weak_.expired() ? nullptr : raw_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

 private:
  void Reset(T* target) {
    raw_ = target;
    if (!target) {
      weak_.reset();
      return;
    }
    if constexpr (std::is_same_v<T, GameObject>) {
      weak_ = detail::SharedOf(target);
    } else if constexpr (std::is_same_v<T, Transform>) {
      weak_ = detail::SharedOf(target);
    } else {
      weak_ = std::static_pointer_cast<T>(detail::SharedOfComponent(target));
    }
  }
  void NoteCloneCopy() {
    detail::CloneContext* ctx = detail::ActiveCloneContext();
    if (!ctx || !raw_) return;
    ctx->fixups.push_back([this, original = raw_] {
      if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Transform>) {
        if (auto clone = detail::CloneOf(original)) {
          raw_ = clone.get();
          weak_ = clone;
        }
      } else {
        if (auto clone = std::dynamic_pointer_cast<T>(detail::CloneOfComponent(original))) {
          raw_ = clone.get();
          weak_ = clone;
        }
      }
    });
  }

  std::weak_ptr<T> weak_;
  T* raw_ = nullptr;
};

}  // namespace engine
