// Transforms: local pose, world pose through the parent chain, and the hierarchy.
#include <algorithm>

#include "core/Engine.h"
#include "core/Object.h"

namespace engine {

// Stores each pose relative to the parent and works out world values on request, by walking the
// parent_ links up to the root. The world setters go the other way: they turn a world value into a
// local one through the parent's pose at that moment, so a later move of the parent carries the
// object along. SetParent and the sibling functions edit the lists that hold the objects, which
// are the parent's children_ or, for an object without a parent, the scene's roots_.
Matrix4 Transform::localMatrix() const {
  Matrix4 m = glm::translate(Matrix4(1.0f), localPosition);
  m *= glm::mat4_cast(localRotation);
  // Scale is multiplied in last and so acts on a point first: x = 1 with scale 2, no rotation and
  // position 5 lands at 7.
  m = glm::scale(m, localScale);
  return m;
}

Matrix4 Transform::localToWorldMatrix() const {
  Matrix4 m = localMatrix();
  // Each ancestor goes on the left, so the root's matrix is applied to a point last.
  for (GameObject* p = owner_->parent_; p; p = p->parent_) m = p->transform.localMatrix() * m;
  return m;
}

// Needs a non-zero scale on each axis all the way up the chain, as a flattened matrix has no
// inverse.
Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// Takes the largest stamp on the way to the root, so a parent's move shows in the child's result
// although the child's own values were not assigned.
uint64_t Transform::hierarchyStamp() const {
  uint64_t stamp = std::max(poseStamp(), localScale.stamp());
  for (GameObject* p = owner_->parent_; p; p = p->parent_)
    stamp = std::max({stamp, p->transform.poseStamp(), p->transform.localScale.stamp()});
  return stamp;
}

Vector3 Transform::position() const {
  if (!owner_->parent_) return localPosition;
  return Vector3(owner_->parent_->transform.localToWorldMatrix() * Vector4(localPosition, 1.0f));
}

void Transform::SetPosition(Vector3 world) {
  if (!owner_->parent_) {
    localPosition = world;
    return;
  }
  localPosition = Vector3(owner_->parent_->transform.worldToLocalMatrix() * Vector4(world, 1.0f));
}

Quaternion Transform::rotation() const {
  Quaternion q = localRotation;
  for (GameObject* p = owner_->parent_; p; p = p->parent_) q = p->transform.localRotation * q;
  return q;
}

void Transform::SetRotation(Quaternion world) {
  if (!owner_->parent_) {
    localRotation = glm::normalize(world);
    return;
  }
  // Takes the parent's turn off the world rotation: with 120 degrees wanted under a parent at 90
  // about the same axis, 30 is stored.
  localRotation = glm::normalize(glm::inverse(owner_->parent_->transform.rotation()) * world);
}

Vector3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(Vector3 deg) { SetRotation(EulerToQuat(deg)); }
Vector3 Transform::localEulerAngles() const { return QuatToEuler(localRotation); }
void Transform::SetLocalEulerAngles(Vector3 deg) { localRotation = EulerToQuat(deg); }

// Multiplies the scales axis by axis and leaves rotations out, so under a turned, unevenly scaled
// parent it is only an approximation of the world size.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale;
  for (GameObject* p = owner_->parent_; p; p = p->parent_) s *= p->transform.localScale.value();
  return s;
}

Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }

Vector3 Transform::TransformPoint(Vector3 p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }
Vector3 Transform::InverseTransformPoint(Vector3 p) const { return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f)); }
// Uses rotation alone, so a direction keeps its length; TransformPoint applies scale and position
// as well.
Vector3 Transform::TransformDirection(Vector3 d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(Vector3 d) const { return glm::inverse(rotation()) * d; }

void Transform::Translate(Vector3 delta, Space space) {
  // The step is turned into world axes but not scaled, so its length counts in world units.
  if (space == Space::Self) delta = rotation() * delta;
  SetPosition(position() + delta);
}

void Transform::Rotate(Vector3 eulerDeg, Space space) {
  Quaternion r = EulerToQuat(eulerDeg);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the other branch multiplies on
    // the left, which turns about the world's.
    localRotation = glm::normalize(localRotation * r);
  } else {
    SetRotation(glm::normalize(r * rotation()));
  }
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 dir = target - position();
  // A target at the object's own position gives no direction, so the rotation stays as it is.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir, worldUp));
}

Transform* Transform::parent() const { return owner_->parent_ ? &owner_->parent_->transform : nullptr; }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* go = owner_;
  GameObject* np = newParent ? &newParent->gameObject() : nullptr;
  if (np == go->parent_) return;
  // A parent may not become its own descendant.
  for (GameObject* p = np; p; p = p->parent_)
    if (p == go) return;
  // Read before relinking, because these values come through the old parent.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();

  // Holds a reference while the object is in neither list, so that erasing it cannot destroy it.
  std::shared_ptr<GameObject> self = go->shared_from_this();
  Scene* oldScene = go->scene_;
  if (go->parent_) {
    auto& sib = go->parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), self), sib.end());
  } else if (oldScene) {
    auto& roots = oldScene->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), self), roots.end());
  }
  go->parent_ = np;
  parentStamp_ = ChangeClock::Tick();  // unnamed: the world pose of everything below has changed
  // Without a new parent the object stays in its old scene, and one that had none goes to the
  // active scene.
  Scene* newScene = np ? np->scene_ : (oldScene ? oldScene : (Engine::Exists() ? SceneManager::GetActiveScene() : nullptr));
  if (np) {
    np->children_.push_back(self);
  } else if (newScene) {
    newScene->roots_.push_back(self);
  }
  if (newScene != oldScene) {
    // Descendants carry their own scene pointer, so the whole subtree is walked.
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      g->scene_ = newScene;
      for (auto& c : g->children_) stack.push_back(c.get());
    }
  }
  if (worldPositionStays) {
    // parent_ already names the new parent, so these setters convert against it. Without
    // worldPositionStays the local values are kept and the world pose follows the new parent.
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = np ? np->transform.lossyScale() : Vector3(1.0f);
    // A world scale of 6 under a parent of 2 becomes 3. Where the parent's scale is 0, the world
    // scale is taken as it is to avoid dividing by zero.
    localScale = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
  }
  if (Engine::Exists()) Engine::Get().RefreshActivation(go);
}

int Transform::childCount() const { return static_cast<int>(owner_->children_.size()); }

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return &owner_->children_[static_cast<size_t>(index)]->transform;
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* g = owner_->FindChild(path);
  return g ? &g->transform : nullptr;
}

// Also gives 0 when the object is in no list, so 0 alone does not prove that it comes first.
int Transform::GetSiblingIndex() const {
  const auto* list = owner_->parent_ ? &owner_->parent_->children_ : (owner_->scene_ ? &owner_->scene_->roots_ : nullptr);
  if (!list) return 0;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == owner_) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto* list = owner_->parent_ ? &owner_->parent_->children_ : (owner_->scene_ ? &owner_->scene_->roots_ : nullptr);
  if (!list) return;
  auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == owner_; });
  if (it == list->end()) return;
  std::shared_ptr<GameObject> self = *it;
  list->erase(it);
  // Clamped after the removal: of three siblings two remain, so index 5 becomes 2, the end of the
  // list.
  index = std::clamp(index, 0, static_cast<int>(list->size()));
  list->insert(list->begin() + index, self);
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
// Relies on the clamp in SetSiblingIndex to bring this large index down to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// The walk starts at the object itself, so a transform counts as a child of itself; a null
// ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const GameObject* g = owner_; g; g = g->parent_)
    if (&g->transform == ancestor) return true;
  return false;
}

}  // namespace engine
